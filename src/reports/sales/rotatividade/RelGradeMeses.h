#pragma once
#include "platform/report/Relatorio.h"

#include <QList>
#include <QStringList>

// The twelve month columns of the rotation prints: header labels JAN .. DEZ (captioned with the
// grid's "MM/yyyy" before printing) over cells QRLJAN .. QRLDEZ that print the rows' M1 .. M12.
namespace zv::relvendas {

struct ColunasMesesRel {
    QList<zv::rel::Elemento*> meses, celulas;

    // A cell's least width (mm): the largest amount (999.999.999,99) or quantity (12.345.678,375)
    // at the cells' 7 points, shrunk no further than a reader reads.
    static constexpr double LarguraMinima = 16;

    // Places the twelve header labels in `cabecalho` at `y` and the twelve cells in `detalhe` at
    // `yDetalhe`, from `x`, each `largura` mm wide.
    void monta(zv::rel::Banda& cabecalho, zv::rel::Banda& detalhe, double x, double y, double largura, double altura,
               double yDetalhe = 0);
    // The header captions, "MM/yyyy".
    void defineMeses(const QStringList& cabecalhos);
    // Before each row: every cell black, the row's MAIOR blue, then its MENOR red.
    void destacaNaBanda(zv::rel::Banda& detalhe);
};

// The legend at the header's right end: a blue box with `maior` in blue, a red box with `menor`
// in red.
void legendaDestaques(zv::rel::Banda& cabecalho, double largura, const QString& maior, const QString& menor);

} // namespace zv::relvendas
