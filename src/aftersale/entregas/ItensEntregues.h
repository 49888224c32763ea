#pragma once
#include "aftersale/entregas/DAOEntrega.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace zv::posvenda {

// What "Relatório de Itens Entregues" lists: from the delivery screen's list page (its filters) or
// from its print page (its options). The period always applies.
struct TFiltroItensEntregues {
    enum class Origem { Lista, Impressao };
    enum class Situacao { Faltando, Entregues, Todos };   // the list's delivered flag
    enum class Opcao { Todos, ComEntregas, SemEntregas }; // the print page's "Opções"

    Origem origem = Origem::Lista;
    QDate de;
    QDate ate;
    bool pedidos = false;     // orders, otherwise invoices
    QString lancamento;       // empty: any
    int cliente = 0;          // 0: any
    // List page only.
    int produto = 0;          // 0: any; -1: none (a code no product has)
    int local = 0;            // delivery place; 0 is "<< Todos >>"
    bool somenteDoLocal = false;
    Situacao situacao = Situacao::Faltando;
    bool ocultaEntregues = false; // lines delivered in full (at two decimals) left out
    // Print page only.
    Opcao opcao = Opcao::Todos;
};

// One product (per delivery place) of a listed launch.
struct TItemEntregue {
    QString vendedor;
    QDate emissao;
    QString hora;             // hh:mm of the sale
    TChaveDocumento chave;
    QString nmPessoa;
    int cdProduto = 0;
    QString nmProduto;
    int idEntrega = 0;        // 0 when the item has no place
    QString local;            // the place's description, blank when none is found
    double vendido = 0;
    std::optional<double> entregue; // empty when the product of that launch has no delivery row
    double restante() const { return vendido - entregue.value_or(0); }
};

class TItensEntregues {
public:
    // Ordered by launch number (then customer, kind, product); every launch named by its whole key.
    static QList<TItemEntregue> lista(const QSqlDatabase& db, const TFiltroItensEntregues& f);
    // The launch's products for the summary "Extrato dos produtos entregues ou a entregar", by
    // sold quantity.
    static QList<TItemEntrega> extrato(const QSqlDatabase& db, const TChaveDocumento& chave);
};

} // namespace zv::posvenda
