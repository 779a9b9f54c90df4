#pragma once
// The skin engine's parts that reach each other only through registered
// entry points: the manager's freeze and snapshot around a skin change, the
// skin data's glows and the cache copies' corner repair. The program
// registers them once, before its first skin manager is made.

void RegisterSkinEngineServices();
