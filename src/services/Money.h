#pragma once
// Money lives with the database layer, which reads and binds amounts; this name stays for its users.
#include "platform/db/Money.h"
