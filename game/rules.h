// SPDX-License-Identifier: MIT
#pragma once

// Everything the window and the simulator need of the game's rules.
#include "game/ball_flight.h"
#include "game/controls.h"
#include "game/game.h"
#include "game/platform_port.h"
#include "game/playfield.h"
#include "game/random_generator.h"
#include "game/shared_ops.h"
#include "game/target_and_flame.h"
#include "game/timer_dispatch.h"
