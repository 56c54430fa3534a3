#pragma once

#include "lab/ModelShelf.h"

// The catalogue's models, one at a time: A plays a clip of the shown model, S shows the next, Z loads
// the scene "Sample".
class AddressableModelTester : public Vorlane::lab::ModelShowcase {};
