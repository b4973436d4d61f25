// SPDX-License-Identifier: MIT
#pragma once

// Everything the window and the simulator need of the game's rules.
#include "ball_flight.h"
#include "controls.h"
#include "game.h"
#include "platform_port.h"
#include "playfield.h"
#include "random_generator.h"
#include "shared_ops.h"
#include "target_and_flame.h"
#include "timer_dispatch.h"
