#pragma once
#include "platform/core/Currency.h"

#include <QList>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <utility>

namespace zv::recebimento {

// The checks a goods receipt passes before it is saved. They read the database but never write;
// each refusal shows its own message (the message service) and answers false, each warning only
// shows. The screen copies its fields into these values and runs them in its fixed order.

// The store's part in the checks (read at login).
struct LojaEntrada {
    QString dsUf;       // the store's state
    QString tpEmpresa;  // tax regime ("N" when blank)
    bool geraSped = false; // campo_52
};

// A CFOP row of the item grid: its row number (from 1) and its CFOP.
using CfopItem = std::pair<int, QString>;

// Header and item CFOPs against the entry kind, the CFOP table and the supplier's state
// (ufFornecedor empty: no supplier chosen). The empty-CFOP question may let the receipt go on.
bool ConfereCFOP(int tipo, const QString& cfop, const QList<CfopItem>& itens, const QString& ufFornecedor, const LojaEntrada& loja);
// One CFOP field (header or item): false for a blank one; an unknown CFOP, an exit CFOP (5, 6, 7)
// or one against the supplier's state is refused with its message.
bool ValidaCFOP(const QString& cfop, const QString& ufFornecedor, const QString& ufLoja);
// Whether the header CFOP shows "Não alterar a quantidade em estoque".
bool MostraNaoAlterarEstoque(const QString& cfop);

// The batches of every product (product code → batch total) against its grid quantities.
bool Verificar_QtdLotes(const std::map<QString, double>& lotes, const std::map<QString, double>& grade);

// The typed totals: the invoice total against products + ST + freight (modes 1, 2) + expenses + IPI
// + insurance, and the products total against the items (0,30 of tolerance; the user may go on).
struct TotaisEntrada {
    zv::Currency total, produtos, icmsST, frete, despesas, ipi, seguro, itens;
    int tpFrete = 0;
};
bool Verificar_TotaisDigitados(const TotaisEntrada& t);

// The header tax values against the sums of the items (warnings only).
struct FiscaisEntrada {
    QString cfop, tpEmpresa, modelo;
    zv::Currency bcICMS, vlICMS, vlICMSST, bcICMSST, vlIPI, produtos;
    QString txtBcICMS, txtICMS, txtICMSST, txtIPI, txtProdutos; // the edits' texts as typed
    double somaBase = 0, somaIcms = 0, somaST = 0, somaIPI = 0, somaProdutos = 0;
};
void Verificar_TotaisFiscais(const FiscaisEntrada& f);

// A PIS or COFINS CST of an item under the SPED rules (regime R only); false with the message.
bool validarCSTPisCofins(int tipo, const QString& tpEmpresa, int cdProduto, const QString& cst, QString& mensagem,
                         const QString& cfop, int cdPessoa);

// What the duplicate check decided.
enum class NotaExistente { Segue, Prefixa, Para };
// A stored launch of this number, status letter and person: asks whether to save anyway (Yes: the
// number gets a leading "0"). The number with the zero is checked the same way, asked again while
// it is stored too, so Prefixa always hands a free number (`livre`: the number to save under).
// A reopened or changed receipt goes on.
// `tamanhoMaximo`: the number's column size; a number that fills it cannot take the leading zero.
NotaExistente Verificar_NotaExistente(const QString& numero, const QString& status, int cdPessoa, bool reaberta,
                                      int tamanhoMaximo = 32767, QString* livre = nullptr);

// The access key of a model-55 document: asks for it (pedeChave answers false when cancelled)
// and answers whether the save may go on; `chave` keeps a valid answer.
bool Verificar_Modelo(const QString& modelo, QString& chave, bool geraSped, const std::function<bool(QString&)>& pedeChave);

// The PIS/COFINS CST the item panel starts with for the entry kind: returns the code to select
// (empty: none) and whether the combo is enabled.
struct CstPadrao {
    QString codigo;
    bool habilitado = false;
};
CstPadrao MontaCSTPisCofins(int tipo, const QString& tpEmpresa);
// The CSTs of entries (50 and above) the combo offers.
QStringList ListaCSTPisCofins();

// The store's exemptions (settings, off unless "S"): items with a negative margin may be saved;
// an imported invoice's products total is not compared with its items.
bool AceitaLucroNegativo();
bool SemConferirTotalXML();
// Whether an entry kind is held to a positive margin: purchases only (0 invoice, 1 order). A
// customer return and the other entries are valued as they come, whatever the sale price.
bool ConfereMargemDoTipo(int tipo);
// The margin (%) of one side of a receipt line from its sale price and final cost, as the item
// panel works it out from a typed price (2 decimals); a line without a final cost (one of a
// reopened receipt) keeps the margin it holds.
double MargemDaLinha(zv::Currency preco, zv::Currency custoFinal, double margemGuardada);
// Whether this installation offers the surcharge on the supplier's NF-e bills (the receipt's box
// edtAcrescimo): its identity listed in Quillon.ini [ENTRADA] Acrescimo. Off by default.
bool AcrescimoNaEntrada();

// Whether the product's batch is registered (its batch list in IteLote, exact text).
bool LoteCadastrado(int cdProduto, const QString& nrLote);
// The state of a person's address (the supplier's, for the CFOP checks); empty when none.
QString UfDaPessoa(int cdPessoa);

// The product's prices before the receipt and after it, for the conference print.
struct ProdutoAntesDepois {
    int cdProduto = 0;
    QString nmProduto, dsReferencia;
    double _vlPreco = 0, _vlAtacado = 0, _MarkupA = 0, _MarkupV = 0, _vlCompra = 0;
    double vlPreco = 0, vlAtacado = 0, MarkupA = 0, MarkupV = 0, vlCompra = 0;
};
// Reads the "before" values of a product (nullopt when it is gone).
std::optional<ProdutoAntesDepois> PrecosAntes(int cdProduto);

// A number as the messages show it: shortest form, decimal comma.
QString numeroCurto(double v);

} // namespace zv::recebimento
