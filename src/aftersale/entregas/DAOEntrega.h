#pragma once
#include "domain/documentos/ChaveDocumento.h"
#include "platform/core/Currency.h"
#include "platform/core/Erro.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QSqlDatabase>
#include <QString>

namespace zv::posvenda {

// One delivery row of a launch as the delivery grid holds it.
struct TLinhaEntrega {
    QDateTime data;
    int cdOperador = 0;
    int cdProduto = 0;
    QString descricao;     // up to 50 characters
    double nrQtd = 0;      // zero or below: left out of the save (a reversed row)
    bool removido = false; // handed back before the hand-over: still counts as settled
    bool nova = false;     // recorded since the last save: printed on the note of the save
};

// One product of a launch: sold, settled (delivered or removed) and what is left.
struct TItemEntrega {
    int cdProduto = 0;
    QString descricao;
    double vendido = 0;
    double entregue = 0;
    QString codigoBarras; // the product's barcode (cdFabricante)
    QString referencia;   // the product's own reference
    QString locais;       // the delivery places of its items, joined by ", "
    double falta() const { return vendido - entregue; }
};

// One line of the delivery note.
struct TLinhaRomaneio {
    QString lancamento; // the number, two blanks, the sale's date and time
    QDateTime data;
    int cdOperador = 0;
    int cdProduto = 0;
    QString descricao;
    double nrQtd = 0;
    QString refInterna, cdFabricante, vendedor;
    QString removido; // "RM" or a blank
};

// One launch that can be delivered.
struct TLancamentoEntrega {
    TChaveDocumento chave;
    QString cliente;
    QDate emissao;
    bool entregue = false;
    QString vendedor; // the sale's seller
    zv::Currency valor;
    QString nfVinculada; // the linked invoice's number ("NF Emitida")
};

// What the launch list shows: the kind of sale and period, optionally one number, customer,
// sold product or delivery place (`idLocal` 0: every place), and the delivered state.
struct TFiltroEntrega {
    enum Estado { FaltandoEntregar, TotalmenteEntregues, Todos };
    bool pedidos = false;
    QDate de, ate;
    QString numero;
    int cdPessoa = 0;
    int cdProduto = 0; // 0: any; -1: none (a code no product has)
    int idLocal = 0;
    Estado estado = FaltandoEntregar;
};

// The customer and store lines of the delivery note's title.
struct TCabecalhoRomaneio {
    QString empresa, enderecoEmpresa;
    QString cliente, uf, endereco, bairro, cidade, cep, complemento, telefone;
};

// The delivery rows of a launch changed on another workstation after the grid read them.
class ErroEntregaAlterada : public zv::Erro {
public:
    ErroEntregaAlterada()
        : zv::Erro(QStringLiteral("Outra estação alterou as entregas deste lançamento depois que ele foi aberto. "
                                  "Nada foi gravado: abra o lançamento novamente e confira as entregas."))
    {
    }

protected:
    explicit ErroEntregaAlterada(const QString& mensagem)
        : zv::Erro(mensagem)
    {
    }
};

// The sale was cancelled (or removed) by another station after the screen listed it: no delivery
// is recorded for it.
class ErroEntregaCancelada : public ErroEntregaAlterada {
public:
    explicit ErroEntregaCancelada(const QString& lancamento)
        : ErroEntregaAlterada(QStringLiteral("O lançamento %1 foi cancelado por outra estação depois que foi aberto aqui. "
                                             "Nada foi gravado.")
                                  .arg(lancamento))
    {
    }
};

// The delivery store (ENTREGA, Item_Entrega) and its reads. A launch is always named by its whole
// key (number, customer, kind), values bound.
class TDAOEntrega {
public:
    // The scratch table of the rows one save recorded: private to the connection.
    static const QString TabelaNovas;

    // Orders ("F", not cancelled or "G"/"D") or NF-e/NFC-e invoices ("E", models 55 and 65) issued
    // in the period, narrowed by the filter; each launch once, by sale date.
    static QList<TLancamentoEntrega> lancamentos(const QSqlDatabase& db, const TFiltroEntrega& filtro);
    // The customers of the list filter as "name | code" (active customers and both-kind persons).
    static QStringList clientes(const QSqlDatabase& db);
    // The active products by name, each with its code.
    static QList<QPair<int, QString>> produtosAtivos(const QSqlDatabase& db);
    // Whether the product's unit may be sold in fractions (its unit row says fracionado 0).
    static bool unidadeFracionada(const QSqlDatabase& db, int cdProduto);
    static QList<TLinhaEntrega> linhas(const QSqlDatabase& db, const TChaveDocumento& chave);
    // Per product of the launch: sold and settled quantities, ordered by product code; with
    // `idLocal` only the items of that delivery place.
    static QList<TItemEntrega> itens(const QSqlDatabase& db, const TChaveDocumento& chave, int idLocal = 0);
    // The notes of the launch's pre-sale: an order is its pre-sale's number; an invoice takes the
    // pre-sale of the customer's order that names it, else the pre-sale that names it itself.
    // Empty when there is none.
    static QString memoOrcamento(const QSqlDatabase& db, const TChaveDocumento& chave, bool pedido);

    // The save of the delivery grid, one transaction: the scratch table made anew on this
    // connection, the launch's header once, its rows replaced by the grid's lines with a quantity
    // above zero (the new ones also into the scratch table), the launch's delivered flag recomputed,
    // an event-log row (option "33", `complemento` its second text: the product of a reversed row)
    // when `evento` is not empty. Answers the new rows stored. The launch is stamped first
    // (TDAOLancto::carimba: its deliveries are its rows). `carregadas` are the launch's rows as the
    // grid read them (linhas): when another workstation saved the launch since, its rows are never
    // replaced: ErroEntregaAlterada, nothing written, no event.
    static int salva(const QSqlDatabase& db, const TChaveDocumento& chave, const QList<TLinhaEntrega>& carregadas,
                     const QList<TLinhaEntrega>& grade, const QDate& dataExecucao, int cdUsuario, const QString& evento,
                     const QString& complemento = {});
    // Whether every product of the launch is wholly settled (at two decimals).
    static bool lancamentoEntregue(const QSqlDatabase& db, const TChaveDocumento& chave);

    // The delivery note's lines: the rows of the last save on this connection (`novas`) or every
    // row of the launch.
    // The customer (address and telephone outer-joined: a customer without them still prints).
    static TCabecalhoRomaneio cabecalhoRomaneio(const QSqlDatabase& db, int cdPessoa);
    static QList<TLinhaRomaneio> romaneio(const QSqlDatabase& db, const TChaveDocumento& chave, bool novas);
};

} // namespace zv::posvenda
