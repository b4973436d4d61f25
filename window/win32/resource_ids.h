// SPDX-License-Identifier: MIT
#pragma once

// The pictures' resource numbers, shared by pictures.rc and the program.
#define TAMBLO_PADDLE 101
#define TAMBLO_BALL 102
#define TAMBLO_SKULL 103
#define TAMBLO_FLAME 104
