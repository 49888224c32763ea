#pragma once
#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace zv::db { class Consulta; }

namespace zv::vendas::consulta {

// The filters of the pre-sale consultation, as the screen's controls give them.
struct FiltroPrevendas {
    int tipo = 0;    // 0 open "N", 1 launched "S", 2 quotes "O", 3 all
    int exibir = 0;  // 0 all, 1 counter (dsVendaWeb 0), 2 web (dsVendaWeb 1)
    int ordem = 0;   // 0 number, 1 date, 2 customer
    QDate inicial, final_;
    std::optional<int> cdVendedor, cdCliente, cdProduto;
};

// One row of the list: a pre-sale or quote (service orders and pre-sales without lines never show).
struct LinhaPrevenda {
    int nrOrcamento = 0;
    QString dsReferencia;
    QDate dtEmissao;
    QString hora;          // "hh:mm:ss"
    bool web = false;
    zv::Currency valor;
    int cdCliente = 0;
    QString cliente;
    int cdVendedor = 0;
    QString vendedor;
    QString estado;        // dsImpresso ("N" when empty)
    QString nVenda;        // dsLancamento_1
    QString dsFpagamento;
    int dsFormatacao = 0;
    bool impresso = false; // confirmarImpressao
    QString formaPagamento() const;
};

// One item of the current pre-sale (tab "Dados"), unit price net of the pre-sale's discount.
struct ItemPrevenda {
    int codigo = 0;
    QString cdFabricante, dsReferencia, descricao, lote;
    double quantidade = 0, preco = 0;
    int cdProfissional = 0;
};

// The payment form of a pre-sale's code (dsFormatacao) as the list shows it; empty for other codes.
QString formaPagamentoPrevenda(int codigo);

// The list, in the chosen order.
QList<LinhaPrevenda> lista(const QSqlDatabase& db, const FiltroPrevendas& f);
// The items of a pre-sale, ordered as its print (configured order 0 code, 1 name, 2 reference,
// 3 shelf and name, 4 line; other values: as stored). Cancelled lines too.
QList<ItemPrevenda> itens(const QSqlDatabase& db, int nrOrcamento, int ordemImpressao);
// "Profissional: <code> - <name>" of a professional code, empty for 0.
QString textoProfissional(const QSqlDatabase& db, int cdProfissional);
QString observacao(const QSqlDatabase& db, int nrOrcamento);
// The highest open pre-sale number issued up to the date, -1 when none.
int ultimaPrevendaAberta(const QSqlDatabase& db, const QDate& ate);
// Pickers: (name, code) of active employees, and of the customers of at least one pre-sale.
QList<std::pair<QString, int>> vendedores(const QSqlDatabase& db);
QList<std::pair<QString, int>> clientes(const QSqlDatabase& db);
// Whether the pre-sale was made by the web pre-sale application.
bool ehVendaWeb(const QSqlDatabase& db, int nrOrcamento);

// A query text with its bound values, for the report forms' data.
struct ConsultaRelatorio {
    QString sql;
    QVariantMap valores;
    void executa(zv::db::Consulta& q) const;
};
// The summary by product; `nrOrcamento` restricts it to one pre-sale.
ConsultaRelatorio sqlSintetico(const FiltroPrevendas& f, std::optional<int> nrOrcamento);
// The analytic report, with or without items; `ordemImpressao` adds the configured item order.
ConsultaRelatorio sqlAnalitico(const FiltroPrevendas& f, std::optional<int> nrOrcamento, bool comItens, int ordemImpressao);
// The report grouped by salesman.
ConsultaRelatorio sqlPorVendedor(const FiltroPrevendas& f, bool comItens);
// The report title by state filter and period.
QString tituloRelatorio(const FiltroPrevendas& f);

} // namespace zv::vendas::consulta
