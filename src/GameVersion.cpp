// The game's own code lives under src/; this file keeps the library non-empty while it grows.
namespace tc {
const char* gameName() { return "tinyclinic"; }
}  // namespace tc
