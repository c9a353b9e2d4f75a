#pragma once
// The device's services that the engine's own components use (a collider registers with the
// physics world, a canvas reads the screen's size, a view sends through the network client).
// The engine's parts reach them here, each through the headers of the parts it links, rather
// than through App, which links every part and would let each reach all the others.
namespace platform {

class Audio;
class Input;
class NetworkClient;
class PhysicsWorld;
class PointerRouter;
class Renderer;

struct DeviceServices {
  Input& input;
  PointerRouter& pointer;
  PhysicsWorld& physics;
  Renderer& renderer;
  Audio& audio;
  NetworkClient& network;
};

}  // namespace platform
