#pragma once
#include "platform/db/CopiaRegistro.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

// The product record as the product registry screen fills it: the 91 columns of Produto the
// screen edits and the satellite rows the save writes with it (the promotion row, the additional
// codes, the service unit), plus the row's snapshot for the event log.
//
// The screen turns its controls into a TRegistroProduto (the helpers below hold the per-field
// rules: item indexes to codes, numbers typed with a decimal comma, the group's first four
// characters …); `normaliza` applies the rules that depend on the store's settings; `insere` and
// `altera` hand the record to the product store (TDAOProduto), the one writer of Produto and its
// companions. Every write joins the caller's Transacao when one is open.
namespace zv::cadprodutos {

// Prices and costs are doubles (the schema's DOUBLE), as the domain keeps them.
struct TRegistroProduto {
    int cdProduto = 0;                         //  1 EdtCodProd
    QString nmProduto;                         //  2 EdtDescricao (upper case)
    QString dsProdutoNota;                     //  3 EdtNotaFiscal (upper case)
    double nrQtdreal = 0;                      //  4 EdtQtdReal ("Pedido")
    double nrQtdContab = 0;                    //  5 EdtQtdContabil ("Estoque")
    double nrQtdMinima = 0;                    //  6
    double nrQtdMaxima = 0;                    //  7
    double vlPreco = 0;                        //  8 EdtValor
    double vlPrecoNovo = 0;                    //  9 edtValorNovo (EdtValor when re-marking is off)
    double vlAtacado = 0;                      // 10 EdtVlatacado
    double vlAtacadoNovo = 0;                  // 11 edtVlAtacadoNovo (EdtVlatacado when re-marking is off)
    QString dsUnidade;                         // 12 EdtUnd; "SER" for a new service
    int cdGrupo = 0;                           // 13 first 4 characters of EdtCdGrupo
    double nrIpi = 0;                          // 14
    double nrIcms = 0;                         // 15
    double nrMargem = 0;                       // 16 ("NAN" reads 0)
    double nrMargemAtacado = 0;                // 17
    QString cdFabricante;                      // 18 barcode of the unit sold
    QString dsCodTributacao;                   // 19 CbxTributacao
    double vlCompra = 0;                       // 20
    std::optional<int> cdPessoa;               // 21 last supplier
    QDate dtCompra;                            // 22 (null date: NULL)
    QString dsPrateleira;                      // 23
    double nrFrete = 0;                        // 24
    double nrPeso = 0;                         // 25
    double nrPesoBruto = 0;                    // 26
    QString dsEmbalagem;                       // 27
    double vlCustoMedio = 0;                   // 28
    bool dsAtivo = true;                       // 29 "S"/"N"
    QString dsReferencia;                      // 30 (upper case)
    double nrReducao = 0;                      // 31
    std::optional<int> cdPessoa_1;             // 32 manufacturer
    double nrOutrosImpostos = 0;               // 33
    double nrCustoFixo = 0;                    // 34
    QString cdCodigoDic;                       // 35
    QString dsMercosul;                        // 36 (emptied when cdClassificacaoFiscal is empty)
    std::optional<int> cdClassificacaoFiscal;  // 37
    QString dsSituacaoTributaria;              // 38 CbxST
    QDate dtAlteracao;                         // 39 the server's date
    double nrIcmsSub = 0;                      // 40
    QString dsEspecificacao;                   // 41 Memo1 (800)
    std::optional<int> cdSubGrupo;             // 42
    int cdOperador = 0;                        // 43 the user who saves
    double nrMarkup_A = 0;                     // 44
    int nrDiasValidade = 0;                    // 45
    bool PesoVariado = false;                  // 46
    double nrMarkup_V = 0;                     // 47
    QDate dtCadastro;                          // 48 start-up date; kept by the update
    double nrCustofinal_a = 0;                 // 49 (and 50 on insert)
    double nrCustofinal_v = 0;                 // 51 (and 52 on insert)
    double nrCustoAquisicao = 0;               // 53
    double Margteorica = 0;                    // 54 (update: only while EdtMargemT is visible)
    double MVAST = 0;                          // 55
    double MVASTRET = 0;                       // 56
    QString cdGEAP;                            // 57
    QString cdUnimed;                          // 58
    QString cdSaoLucas;                        // 59
    QString cdSus;                             // 60 (the saving user's code where the SUS field is hidden)
    QString cdSimpro;                          // 61
    QString cdANP;                             // 62
    QString cdAnvisa;                          // 63
    QString codigoRegistroMS;                  // 64
    std::optional<QString> dsTIPO_ITEM;        // 65 codigoTipoItem(index)
    std::optional<QString> dsIPPT;             // 66 codigoIndicadorProducao(index)
    std::optional<QString> TP_PROD;            // 67 codigoTipoMedicamento(index)
    std::optional<QString> IND_MED;            // 68 codigoReferenciaST(index)
    std::optional<QString> cdIPI;              // 69 null when no item or an empty one
    std::optional<QString> dsStIPI;            // 70 same rule
    bool FlagMvast = false;                    // 71 "S"/"N"
    QString dsCFOPD;                           // 72
    QString dsCFOPF;                           // 73
    QString dsCFOPEntD;                        // 74
    QString dsCFOPEntF;                        // 75
    double nrRedIcmsCompra = 0;                // 76
    double DISTRED = 0;                        // 77 (0 while edtDistRed or grpReducao is hidden)
    double vlCustoAvulso = 0;                  // 78
    bool dsOcultarLote = false;                // 79 1/0
    bool dsICMSCombatePobreza = false;         // 80 1/0
    std::optional<QString> impressoraComanda;  // 81 codigoImpressoraComanda(index)
    // 82 dsPromocao and 83 dsPromocaoVarejo: "N" on insert, kept by the update.
    std::optional<QString> cdNutricionalBalanca; // 84 null when empty
    std::optional<int> codPedidoOnline;        // 85 null when empty
    bool ExcluirProdutoFidelidade = false;     // 86
    double nrQtdAtacarejo = 0;                 // 87
    double PrecoMaxConsumidor = 0;             // 88
    QString cEAN;                              // 89
    bool AtivoApp = false;                     // 90
    QString dsCaminho;                         // 91
};

// What the store's settings and the screen's state decide about a save.
struct OpcoesGravacao {
    bool informarRemarcacao = false;   // typed prices stay pending (vlPrecoNovo/vlAtacadoNovo as typed)
    bool estoqueEditavel = false;      // campo_10 "S": the update writes nrQtdreal and nrQtdContab
    bool margemTeoricaVisivel = false; // EdtMargemT visible: the update writes Margteorica
    bool servico = false;              // the tax-rate caption reads "Alí ISS%" (a service)
    bool campoSusVisivel = true;       // edtSUS visible; otherwise cdSus is the saving user's code
    int usuario = 0;                   // the logged-in user's person code (cdOperador, hidden cdSus)
};

// --- Per-field rules of the screen's controls ---
// A number as the screen shows it ("1.234,56", "1,5", "1.5"); "NAN" (the screen's division by zero)
// and an empty text are 0; any other text is refused (zv::Erro), never read as 0.
double numeroTela(const QString& texto);
// A whole number typed, or 0 (nrDiasValidade).
int inteiroOuZero(const QString& texto);
// Whether a typed days-of-validity text is a whole number of days, 0 or more (empty is none).
bool diasDeValidadeValidos(const QString& texto);
// The group code: the whole text as a number (0 when not a number).
int grupoDe(const QString& texto);
// Combo indexes (-1: no selection → null):
std::optional<QString> codigoTipoItem(int indice);          // 0-10 "00".."10", 11 "99", 12 ""
std::optional<QString> codigoIndicadorProducao(int indice); // 0 "T", 1 "P"
std::optional<QString> codigoTipoMedicamento(int indice);   // 0 "S", 1 "G", 2 "E", 3 ""
std::optional<QString> codigoReferenciaST(int indice);      // 0 "T", 1 "A", 2 "N", 3 "P", 4 "U", 5 ""
std::optional<QString> codigoImpressoraComanda(int indice); // 0 "N", 1 "L", 2 "B", 3 "C"
// A text or null when it is empty (cdIPI, dsStIPI, cdNutricionalBalanca).
std::optional<QString> textoOuNulo(const QString& texto);

// Applies the rules that depend on the options, on a copy: upper case of the descriptions and
// the reference; pending prices follow the current ones when re-marking is off; a service is
// unit "SER" on insert (`insercao`); the NCM text is emptied without a classification; cdOperador
// and, with the SUS field hidden, cdSus become the user's code.
TRegistroProduto normaliza(TRegistroProduto r, const OpcoesGravacao& o, bool insercao);

// --- Writes (bound values; each joins the caller's Transacao or runs in one of its own) ---
// The next product code (largest plus one), inside the caller's Transacao.
int proximoCodigo(const QSqlDatabase& db);
// Inserts the row (normalised first): both final-cost pairs get the current costs, the two
// promotion flags "N".
void insere(const QSqlDatabase& db, const TRegistroProduto& r, const OpcoesGravacao& o);
// Updates the row `codigoAnterior` (r.cdProduto may rename it): the previous final costs move to
// their "_antes" columns in the same statement; dtCadastro, dsPromocao and dsPromocaoVarejo are
// kept; the stock quantities and Margteorica only as the options say. False when no row changed.
bool altera(const QSqlDatabase& db, const TRegistroProduto& r, int codigoAnterior, const OpcoesGravacao& o);
// --- The copy a change compares (the product store's CopiaLinha) ---
// The columns a change of the screen compares and writes: the stock quantities and the theoretical
// margin only where the options let the screen edit them; never the registration date, the
// promotion flags, the earlier final costs nor the change's own stamps (its date and user, and the
// SUS code where it stands for the user).
QStringList colunasDaAlteracao(const OpcoesGravacao& o);
// The record as a change writes it (normalised as a change normalises it), over every column of the
// screen: what the screen shows when it loads a product and what the user leaves.
zv::db::Colunas copiaDoRegistro(const TRegistroProduto& r, const OpcoesGravacao& o);
// The stored row as read, over the same columns; none when there is no row.
std::optional<zv::db::Colunas> copiaGuardada(const QSqlDatabase& db, int cdProduto);

// Unit "SER" ("Serviços", not fractional) when it does not exist.
void garanteUnidadeServico(const QSqlDatabase& db);
// The product's one promotion row: both prices, no dates, both flags "N".
void inserePromocao(const QSqlDatabase& db, int cdProduto, double precoVarejo, double precoAtacado);
// The additional codes the grid's cells hold: trimmed, the first 20 characters, the filled ones,
// at most 7.
QStringList codigosDasCelulas(const QStringList& celulas);
// Replaces the product's additional codes by those of the cells (codigosDasCelulas).
void gravaCodigosAdicionais(const QSqlDatabase& db, int cdProduto, const QStringList& celulas);
// The row read back (std::nullopt when there is none).
std::optional<TRegistroProduto> le(const QSqlDatabase& db, int cdProduto);
// The columns of `Produto` the list does not carry, which the screen's load shows: picture, details
// text ("Especificações"), who last saved it, health plans' and agencies' codes, last change, ANP
// code and shelf life.
struct ExtrasProduto {
    QString dsCaminho;
    QString dsEspecificacao;
    int cdOperador = 0;
    QString cdGeap, cdUnimed, cdSaoLucas, cdSus, cdSimpro, cdAnvisa, codigoRegistroMS;
    QDate dtAlteracao;
    QString cdANP;
    // As stored: empty when the product has none (never shown as "0").
    QString nrDiasValidade;
};
std::optional<ExtrasProduto> leExtras(const QSqlDatabase& db, int cdProduto);
// The product's additional codes, highest first.
QStringList codigosAdicionais(const QSqlDatabase& db, int cdProduto);

// The stored row as the event log keeps it: "<Root><row><cdProduto>7</cdProduto>…</row></Root>",
// one element per column that is not null, named as the schema declares it; empty when there is
// no row.
QString snapshotXml(const QSqlDatabase& db, int cdProduto);

} // namespace zv::cadprodutos
