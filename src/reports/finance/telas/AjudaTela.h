#pragma once

class QWidget;

// The screen's pop-up item "Ajuda..." (F1), opening the help topic.
void acrescentaAjudaTela(QWidget* tela, int topico);
