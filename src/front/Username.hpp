#pragma once
// A typed user name as the game keeps it: without the blanks around it (the characters Unicode
// counts as white space, so a phone keyboard's ideographic or no-break space goes too). A name of
// blanks is thereby no name at all, and is refused like the empty one.
#include <string>
#include <string_view>

namespace front {

class Username {
 public:
  static std::string Trimmed(std::string_view typed);
};

}  // namespace front
