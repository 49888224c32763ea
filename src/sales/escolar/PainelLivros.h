#pragma once
#include "sales/escolar/ConsultasLivros.h"

#include <QList>
#include <QString>

// The student panel of the print page, without widgets: the book lines of the chosen customer or
// pre-sale and the pre-sale values the panel's boxes take from the last line read.
namespace zv::vendas::escolar {

// The lining types in the box's order; "Personalizado" stands for a pre-sale without one.
QStringList tiposForracao();
// The shift box: an empty item, "Manhã", "Tarde", "Noite" (the position is the shift code).
QStringList turnos();

struct LinhaLivro {
    QString livro;
    double solicitado = 0;
    double chegado = 0;
    QString observacao;
    int cdIteLcto = 0;
    int nrOrcamento = 0;
};

struct PainelLivros {
    QList<LinhaLivro> linhas;
    bool temLinhas = false;
    // From the last line read.
    QString forracao;
    QString sequencial;
    int turno = 0;
    QString memo;
    QString cdLista; // empty: the pre-sale has no list
    int cdEscola = 0;
    int cdSerie = 0;

    // Nothing is read without a customer or a pre-sale number.
    static PainelLivros carrega(const QSqlDatabase& db, const FiltrosEscolares& f);
};

} // namespace zv::vendas::escolar
