#pragma once
#include <QWidget>
#include <functional>

namespace zv {

// Runs `saida` every time `campo` loses the focus (the field's exit). The hook lives as a child of
// the field and goes with it.
void aoSairDoCampo(QWidget* campo, std::function<void()> saida);

} // namespace zv
