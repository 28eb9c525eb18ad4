// The actions by object kind: what happens when a moving tile a touches a tile b.
#pragma once

#include <cstdint>

// Each action takes the acting (moving) tile a and the touched tile b. The contact dispatch picks
// the action by a's kind; pushing and transport are chosen by what b offers.
void bulletTouches(int32_t a, int32_t b);
void insectTouches(int32_t a, int32_t b);
void basketTouches(int32_t a, int32_t b);
void flameTouches(int32_t a, int32_t b);
void zombieTouches(int32_t a, int32_t b);
void lichTouches(int32_t a, int32_t b);
void sparkTouches(int32_t a, int32_t b);
void playerTouches(int32_t a, int32_t b);
void pushHorizontal(int32_t a, int32_t b);
void pushVertical(int32_t a, int32_t b);
void transportTouches(int32_t a, int32_t b);
