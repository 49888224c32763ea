#pragma once
#include "platform/report/Relatorio.h"

#include <QSqlDatabase>
#include <QString>

class QWidget;

// "Meta dos Vendedores": the goals list, one line per goal with the seller's sales so far in the
// goal's period, green when the goal is reached and red when not. A4 portrait.
class TFrmRelMeta {
public:
    TFrmRelMeta();

    // Takes the goals (the columns of zv::pagar::consultaRelatorioMetas) and adds each line's sales
    // so far (column vlVendaAtual), read with the goals screen's rule.
    void defineMetas(const QSqlDatabase& db, const zv::rel::Dados& metas);
    // Preview over `pai`, which stays usable (maximised, page width); false when there is nothing
    // to show.
    bool Preview(QWidget* pai);

    zv::rel::Relatorio QuickRep1;
    zv::rel::Elemento* QRLblEmpresa;
    zv::rel::Elemento* QRLblPrograma;
    zv::rel::Elemento* QRLblTitulo;
    zv::rel::Banda* DetailBand1;

private:
    void DetailBand1BeforePrint(zv::rel::Banda& banda, const zv::rel::Registro& linha);
};

// What the one-goal sheet prints, as the goals screen shows it.
struct FolhaMeta {
    QString funcionario;
    QString rotuloItem; // "Item:", or the kind's caption
    QString item;
    QString vendasAnteriores;
    QString valorMeta;
    QString vendasPeriodo;
    QString inicio;
    QString fim;
    QString observacao;
};

// "Relatório das Metas - Gráficos": the sheet of one goal ("Meta do Vendedor"). A4 portrait.
class TFormRelMetaGraf {
public:
    TFormRelMetaGraf();

    void defineFolha(const FolhaMeta& folha);
    // Preview over `pai`, which stays usable: a normal window with the whole page in view.
    bool Preview(QWidget* pai);

    zv::rel::Relatorio QuickRep1;
    zv::rel::Elemento* QRLblEmpresa;
    zv::rel::Elemento* QRLblItem;
    zv::rel::Elemento* QRLblObs;
};
