#pragma once
#include "platform/core/Propriedade.h"
#include "platform/core/Currency.h"
#include "domain/entrada/Financeiro.h"
#include "domain/entrada/ItensEntrada.h"
#include "domain/pessoas/Pessoa.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// One goods receipt in memory: the supplier's invoice header, its totals and taxes, its items (in
// grid order) and its payment part. Every number starts at zero, every text empty, every flag
// false, the supplier and the payment part none.
class TEntrada {
public:
    TEntrada() = default;

    ZV_PROPRIEDADE(QString, nrNota)            // entry number: dsLancamento of every row
    ZV_PROPRIEDADE(bool, alteracaoEntrada)     // saved again: the history row is updated
    ZV_PROPRIEDADE(QString, chaveAcesso)       // NF-e access key
    ZV_PROPRIEDADE(QString, tpItem)            // item type that receives no stock ("07" or empty)
    ZV_PROPRIEDADE(int, opcaoFinanceiro)       // 1 cash, 2 card, 3 cheque, 4 on credit, 5 PIX; 0 none
    ZV_PROPRIEDADE(bool, informarRemarcacaoProduto) // new prices wait for re-marking
    ZV_PROPRIEDADE(int, tpNaturezaOp)          // entry kind 0..7 (statusNatureza)
    ZV_PROPRIEDADE(std::optional<TPessoa>, Pessoa) // the supplier (the customer of a return)
    ZV_PROPRIEDADE(QString, nrModelo)          // fiscal document model ("55")
    ZV_PROPRIEDADE(QString, nrSerie)
    ZV_PROPRIEDADE(QString, nrPedidoCompra)    // purchase order; empty when none
    ZV_PROPRIEDADE(QString, municipioDeclarante)
    ZV_PROPRIEDADE(int, codigoExtornoComissao) // salesperson whose commission a return reverses
    ZV_PROPRIEDADE(QDateTime, dtEmissao)
    ZV_PROPRIEDADE(QString, CFOP)              // empty: an entry without a fiscal document
    ZV_PROPRIEDADE(QString, CFOPExtendido)
    ZV_PROPRIEDADE(QDateTime, dtRecebimento)
    ZV_PROPRIEDADE(int, tpFrete)               // 0 CIF, 1 FOB, 2 third parties, 3 none
    ZV_PROPRIEDADE(bool, alteraQtdEstoque)
    ZV_PROPRIEDADE(bool, alteraCadastro)
    ZV_PROPRIEDADE(bool, notaDePedido)         // invoice of goods already received as an order
    ZV_PROPRIEDADE(zv::Currency, bcICMS)
    ZV_PROPRIEDADE(zv::Currency, vlIcmsDesonerado)
    ZV_PROPRIEDADE(zv::Currency, vlICMS)
    ZV_PROPRIEDADE(zv::Currency, bcICMSST)
    ZV_PROPRIEDADE(zv::Currency, vlICMSST)
    ZV_PROPRIEDADE(zv::Currency, vlIPI)
    ZV_PROPRIEDADE(zv::Currency, vbcPisCofins)
    ZV_PROPRIEDADE(zv::Currency, vlPIS)
    ZV_PROPRIEDADE(zv::Currency, vlCofins)
    ZV_PROPRIEDADE(zv::Currency, vlDespesasAcc)
    ZV_PROPRIEDADE(zv::Currency, vlFrete)
    ZV_PROPRIEDADE(zv::Currency, vlDesconto)   // amount, or percentage when isDescontoPercentual
    ZV_PROPRIEDADE(bool, isDescontoPercentual)
    ZV_PROPRIEDADE(zv::Currency, vlSeguro)
    ZV_PROPRIEDADE(zv::Currency, vlConhecimento) // carrier's freight bill; not zero: no item freight
    ZV_PROPRIEDADE(zv::Currency, vlSubTotal)   // total of the products
    ZV_PROPRIEDADE(zv::Currency, vlTotal)      // total of the document after discount
    ZV_PROPRIEDADE(QList<TItensEntrada>, ListaItensNotaEntrada)
    ZV_PROPRIEDADE(std::optional<TFinanceiro>, Financeiro) // none when saved without payment
    ZV_PROPRIEDADE(QString, LogHistorico)
    ZV_PROPRIEDADE(QString, codigoConhecimento)
    ZV_PROPRIEDADE(bool, isImportacaoXML)
    ZV_PROPRIEDADE(bool, notaAvulsa)           // stand-alone invoice: situation code 8

public:
    // The items' total: quantity times net unit value of every item whose product description is
    // not exactly "ITEM EXCLUIDO", each product rounded to four decimals (ties to even). Reads only
    // the list given.
    // NaN, infinite quantities or a total past the money type's limits are refused (zv::Erro naming
    // the item), never added up into a wrong amount.
    static zv::Currency getValorTotal(const QList<TItensEntrada>& listaItens);

    // Refuses (zv::Erro naming the field and the item) a number of the receipt that no column can
    // take: not a number, infinite, past the limits of the money type, or a line total or the
    // items' total past them. The save runs it before its transaction; every write of the save
    // runs it again for what it writes. Negative quantities and values stay allowed (returns,
    // adjustments).
    void verificaValores() const;
    // The same for item `numero` (1-based, as the messages name it).
    static void verificaItem(const TItensEntrada& item, int numero);

    // The one-letter status (dsStatus) of the rows an entry of the kind writes: 0 "C" purchase,
    // 1 "D" order, 2 "G" customer return, 3 "P" other entries, 4 "O" transfer, 5 "1" simple
    // shipment, 6 "2" bonus or gift, 7 "Q" supplier warranty; empty for any other kind.
    static QString statusNatureza(int tpNaturezaOp);
    // Whether `dsStatus` is the status letter of one of those kinds (a goods entry's launch).
    static bool statusDeEntrada(const QString& dsStatus);
    // The kind's name as the screen's kind box shows it ("Nota Fiscal de Compra" …); empty for
    // any other kind.
    static QString nomeNatureza(int tpNaturezaOp);
};
