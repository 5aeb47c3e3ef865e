// How the navigation mesh is built: the agent it is cut for and the voxel resolution.
// Distances are metres, angles degrees. The defaults suit a small level (~30 x 30 m) walked
// by human-sized characters: a 1 m gap between two obstacles stays walkable.
#pragma once

namespace engine {

struct NavBuildSettings {
  // The mesh keeps this far from walls and obstacles, so an agent's centre on the mesh never
  // lets its body overlap them. Agents' own radius only spaces them from each other.
  float agentRadius = 0.3f;
  // Space needed above a floor to stand there.
  float agentHeight = 1.8f;
  // Steps up or down of at most this height are walked over.
  float agentMaxClimb = 0.4f;
  // Slopes steeper than this are not walkable.
  float agentMaxSlope = 45;
  // Voxel size across and up. Smaller follows outlines closer and builds slower (the build
  // grows with the square of 1 / cellSize). Clearance is rounded up to whole cells, so a gap
  // between obstacles stays open while it is wider than 2 * ceil(agentRadius / cellSize)
  // cells plus about two more: 1 m with these defaults.
  float cellSize = 0.15f;
  float cellHeight = 0.1f;
  // Islands smaller than this many square metres are dropped (stray bits on box tops).
  float minRegionArea = 0.5f;
  // Longest polygon edge along a border, so long walls still give usable corners.
  float maxEdgeLength = 12;
};

}  // namespace engine
