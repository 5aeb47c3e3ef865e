// How far a planned path gets: all the way, only to the reachable point nearest the
// destination, or nowhere (no mesh, or a point too far from it).
#pragma once

namespace engine {

enum class NavPathStatus { Complete, Partial, Invalid };

}  // namespace engine
