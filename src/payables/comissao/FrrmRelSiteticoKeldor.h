#pragma once
#include "platform/core/Currency.h"
#include "platform/db/Consulta.h"
#include "platform/report/Relatorio.h"

#include <QDate>
#include <QHash>
#include <QPair>
#include <QWidget>

// "Resumo de saídas por vendedor": per salesperson (query columns cdComissao, nmPessoa, nmGrupo,
// cdGrupo, vlvalor) one line per product group with its sales, its returns (returns and warranty
// entries of the salesperson page's period) and the net value; subtotals per salesperson and
// totals. A header of its own; the screen fills the period label QrlPeriodo and the query.
class TFormRelSiteticoKeldor : public QWidget {
    Q_OBJECT
public:
    explicit TFormRelSiteticoKeldor(QWidget* parent = nullptr);

    // Lays out the executed query and previews it (modal); false when there is nothing to show.
    bool Preview();

    QDate DtInicial;
    QDate DtFinal;

    zv::rel::Relatorio QuickRep1;
    zv::db::Consulta ADOQryRelDados;
    zv::rel::Elemento* QrlPeriodo;
    zv::rel::Elemento* QrlDevol;

private:
    zv::Currency devolucao(const zv::rel::Registro& r) const;
    zv::Currency vendas(const zv::rel::Registro& r) const;
    QHash<QPair<int, int>, zv::Currency> m_devolucoes; // per salesperson and group, read before each layout
};
