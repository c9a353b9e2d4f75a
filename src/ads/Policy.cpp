/*
 * Hands the component's stored url unchanged to the app's web service.
 */
#include "ads/Policy.hpp"

#include "platform/App.hpp"

namespace ads {

void Policy::UrlInfo() { GetApp().Web().Open(url); }

}  // namespace ads
