/*
 * Makes the three ground materials, each with a name and a number of its own.
 */
#include "scenes/desert/GroundMaterials.h"

#include "platform/physics/PhysicsMaterial.h"

GroundMaterials::GroundMaterials()
    : Sand(std::make_shared<PhysicsMaterial>("Sand", 0.8f)),
      Stone(std::make_shared<PhysicsMaterial>("Stone", 0.6f)),
      Wood(std::make_shared<PhysicsMaterial>("Wood", 0.5f)) {}
