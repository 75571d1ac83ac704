#pragma once
// Module ErrorZo: the product's message table (ids from 15001). The records
// are generated together with the base table of module Error.

#include "Back/Error.h"
