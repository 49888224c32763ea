#pragma once
#include "domain/entrada/ItensEntrada.h"
#include "domain/pessoas/TipoPessoa.h"
#include "platform/core/Currency.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace zv::recebimento {

// The rules of the goods-receipt header without widgets: the spreading of the accessory expenses
// over the items, the sums and tests the save buttons run, the person roles of each entry kind, what
// the kind decides of the header, and the slot of the freight-bill spreading.

// Each item's share of the accessory expenses, per unit, in proportion to its gross unit price
// (2 decimals); nothing changes while the products total is not above 0.
void RateiaDespesasAcessorias(QList<TItensEntrada>& itens, zv::Currency despesas, zv::Currency totalProdutos);

// The sum of the items' IPI (grid column 7), deleted rows left out, as "0,00".
// Each row: the description (column 1) and the IPI text (column 7).
struct LinhaIpi {
    QString descricao, ipi;
};
QString SomaIpiItens(const QList<LinhaIpi>& linhas);
// 1 when any row carries a flag (column 21): the receipt changes a stored one.
int VerificaAlteracao(const QStringList& flags);

// The person roles the search offers for an entry kind: customers for returns, makers for "Outras
// Entradas", branches for transfers, suppliers otherwise.
TTiposPessoas TiposPessoaDoTipo(int tipo);
// "Não alterar cadastro" is ticked for every kind but purchase invoices, orders and transfers.
bool NaoAlteraCadastroNoTipo(int tipo);
// The product codes handed to the purchase-order look-up: joined with ",", "0" when none.
QString CodigosSelecionados(const QStringList& codigos);

// The text of the supervisor release's event.
QString EventoLiberacaoCadastro(const QString& dataPrograma);

// The carrier's freight bill and the invoice freight spread over the items by the freight mode.
// Set by the library that provides it; unset, the screen says it is not available.
struct RateioFrete {
    zv::Currency conhecimento, frete, totalProdutos;
    int tpFrete = 0;
};
using RatiarConhecimentoFrete = std::function<void(QList<TItensEntrada>& itens, const RateioFrete& dados)>;
void defineRatiarConhecimentoFrete(RatiarConhecimentoFrete f);
const RatiarConhecimentoFrete& ratiarConhecimentoFrete();

// Functions of later parts the screen offers once they are set (disabled until then): the item's
// tax detail ("Exibir informações do produto", the item at `posicao` of the list) and the item
// change file ("Salvar alterações da nota de entrada para lançamento futuro").
using InfoTributaria = std::function<void(QWidget* dono, const QList<TItensEntrada>& itens, int posicao)>;
using GravaAlteracaoNota = std::function<void(QWidget* dono, const QList<TItensEntrada>& itens)>;
void defineInfoTributaria(InfoTributaria f);
void defineGravaAlteracaoNota(GravaAlteracaoNota f);
const InfoTributaria& infoTributaria();
const GravaAlteracaoNota& gravaAlteracaoNota();

} // namespace zv::recebimento
