#pragma once

// The frame's upgrade steps of existing databases (what adding tables and columns cannot do):
// registered once, before the schema is applied, and run by the schema applier where they have
// not run yet.
void RegistraPassosEsquema();
