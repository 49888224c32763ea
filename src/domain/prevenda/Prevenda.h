#pragma once
#include "platform/core/Propriedade.h"
#include "platform/core/Currency.h"
#include "domain/pessoas/Cliente.h"
#include "domain/pessoas/Funcionario.h"
#include "domain/prevenda/ItemPrevenda.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// One pre-sale or quote in memory (table Orcamento; its items in IteOrcamento). It holds no totals
// of its own: totals, discount and stock checks are rules of TNEGPrevenda.
class TPrevenda {
public:
    // Every field zero, empty, false or none; no items.
    TPrevenda() = default;

    ZV_PROPRIEDADE(double, descontoPercentual)      // worked out on load from the item prices
    ZV_PROPRIEDADE(int, numeroPrevenda)             // nrOrcamento
    ZV_PROPRIEDADE(QDateTime, dataEmissao)          // dtEmissao
    ZV_PROPRIEDADE(bool, prevendaAberta)            // dsImpresso differs from "S"
    ZV_PROPRIEDADE(QString, codigoFormaPagamento)   // dsFormatacao
    ZV_PROPRIEDADE(QString, observacao)             // MemoOrcamento.dsMemo
    ZV_PROPRIEDADE(bool, isOrcamento)               // dsImpresso = "O"
    ZV_PROPRIEDADE(std::optional<TCliente>, Cliente)        // cdCliente
    ZV_PROPRIEDADE(std::optional<TFuncionario>, vendedor)   // cdPessoa
    ZV_PROPRIEDADE(int, codigoDaLista)              // cdLista; -1 when it is not a number
    ZV_PROPRIEDADE(int, codigoDoProfissional)       // cdProfissional; 0 or less: none
    ZV_PROPRIEDADE(int, nrOrcamentoDia)             // sequence within the day; 0 or less: none
    ZV_PROPRIEDADE(int, simplesRemessa)             // written on insert, not read back
    ZV_PROPRIEDADE(QString, emUso)                  // dsemuso: "S" while a workstation holds it
    ZV_PROPRIEDADE(QString, dsImpresso)             // "N" open pre-sale, "O" quote, "S" closed
    ZV_PROPRIEDADE(QString, turno)                  // cdTurno
    ZV_PROPRIEDADE(QString, cdLista)
    ZV_PROPRIEDADE(QString, tipoForracao)
    ZV_PROPRIEDADE(bool, conferida)                 // Conferido
    ZV_PROPRIEDADE(bool, isAlteracao)               // the save changes an existing pre-sale
    ZV_PROPRIEDADE(std::optional<TFuncionario>, Autorizador) // who authorised a change
    ZV_PROPRIEDADE(int, cdImportacao)
    ZV_PROPRIEDADE(bool, dsVendaWeb)
    ZV_PROPRIEDADE(QString, dsReferencia)           // the customer's order number
    ZV_PROPRIEDADE(QString, isDescontoOculto)
    ZV_PROPRIEDADE(zv::Currency, vlTaxaEntrega)
    ZV_PROPRIEDADE(QString, parcelasCartao)         // dsFPagamento
    ZV_PROPRIEDADE(zv::Currency, vlValor)

public:
    QList<TItemPrevenda> itens;

    // Orders the items in place by the store's print order (`ordenacao`: 0 code as text, 1
    // description, 2 internal reference, 3 shelf, 4 as added, 5 group code as text; texts without
    // regard to case). Answers true.
    static bool ordenarItemsPrevenda(QList<TItemPrevenda>& lista, int ordenacao);
};
