#pragma once
#include "fiscal/nfe/NotasEmitidas.h"

class QTableWidget;
class QWidget;

namespace zv::fiscal {

// The read-only grid of issued NF-e and NFC-e shared by the consultation and the contingency screen.
QTableWidget* criaGradeNotas(QWidget* pai, const char* nome);
void preencheGradeNotas(QTableWidget* grade, const std::vector<NotaEmitida>& notas);

} // namespace zv::fiscal
