// Keeps the plain C++ libraries non-empty while their folders fill up.
namespace korvane { int coreAnchor() { return 0; } }
