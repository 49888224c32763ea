/*
 * Carries a product between the screen's record and the product store, and holds the rules applied
 * on the way. A write normalizes the record, turns it into a store row, checks its numbers and
 * only then opens a transaction; a read takes the store's row and turns it back. One column list,
 * built from the store's own map, decides what is written, checked and copied for comparison, and
 * an alteration removes from it what must be kept. Each writing function confirms a transaction of
 * its own, so two calls in a row are not one unit.
 */
#include "products/tela/RegistroProduto.h"

#include "platform/core/NumeroDigitado.h"

#include "platform/db/Consulta.h"
#include "platform/db/LinhaXml.h"
#include "platform/db/Transacao.h"
#include "domain/produtos/NumerosProduto.h"
#include "domain/produtos/DAOProduto.h"
#include "frame/session/ColunasConfiguracao.h"
#include "platform/db/Esquema.h"

#include <QSqlRecord>
#include <cmath>

namespace zv::cadprodutos {

namespace {

// The screen's record as the product store's row, and back. The store's column map is the one
// description of the columns; the record only carries the screen's types.
TLinhaProduto paraLinha(const TRegistroProduto& r)
{
    // A new field needs a line here and another in deLinha. The columns to write come from the
    // store's map and not from these lines, so a forgotten field would be written with the row's
    // default value instead of the screen's.
    TLinhaProduto l;
    l.cdProduto = r.cdProduto;
    l.nmProduto = r.nmProduto;
    l.dsProdutoNota = r.dsProdutoNota;
    l.nrQtdreal = r.nrQtdreal;
    l.nrQtdContab = r.nrQtdContab;
    l.nrQtdMinima = r.nrQtdMinima;
    l.nrQtdMaxima = r.nrQtdMaxima;
    l.vlPreco = r.vlPreco;
    l.vlPrecoNovo = r.vlPrecoNovo;
    l.vlAtacado = r.vlAtacado;
    l.vlAtacadoNovo = r.vlAtacadoNovo;
    l.dsUnidade = r.dsUnidade;
    l.cdGrupo = r.cdGrupo;
    l.nrIpi = r.nrIpi;
    l.nrIcms = r.nrIcms;
    l.nrMargem = r.nrMargem;
    l.nrMargemAtacado = r.nrMargemAtacado;
    l.cdFabricante = r.cdFabricante;
    l.dsCodTributacao = r.dsCodTributacao;
    l.vlCompra = r.vlCompra;
    l.cdPessoa = r.cdPessoa;
    l.dtCompra = r.dtCompra;
    l.dsPrateleira = r.dsPrateleira;
    l.nrFrete = r.nrFrete;
    l.nrPeso = r.nrPeso;
    l.nrPesoBruto = r.nrPesoBruto;
    l.dsEmbalagem = r.dsEmbalagem;
    l.vlCustoMedio = r.vlCustoMedio;
    l.dsAtivo = r.dsAtivo;
    l.dsReferencia = r.dsReferencia;
    l.nrReducao = r.nrReducao;
    l.cdPessoa_1 = r.cdPessoa_1;
    l.nrOutrosImpostos = r.nrOutrosImpostos;
    l.nrCustoFixo = r.nrCustoFixo;
    l.cdCodigoDic = r.cdCodigoDic;
    l.dsMercosul = r.dsMercosul;
    l.cdClassificacaoFiscal = r.cdClassificacaoFiscal;
    l.dsSituacaoTributaria = r.dsSituacaoTributaria;
    l.dtAlteracao = r.dtAlteracao;
    l.nrIcmsSub = r.nrIcmsSub;
    l.dsEspecificacao = r.dsEspecificacao;
    l.cdSubGrupo = r.cdSubGrupo;
    l.cdOperador = r.cdOperador;
    l.nrMarkup_A = r.nrMarkup_A;
    l.nrDiasValidade = r.nrDiasValidade;
    l.PesoVariado = r.PesoVariado;
    l.nrMarkup_V = r.nrMarkup_V;
    l.dtCadastro = r.dtCadastro;
    l.nrCustofinal_a = r.nrCustofinal_a;
    // Both the current and the earlier final cost receive the same figure, so a new product starts
    // with the two equal. This suits only an insertion; altera leaves the earlier columns out of
    // its list.
    l.nrCustoFinal_A_antes = r.nrCustofinal_a;
    l.nrCustofinal_v = r.nrCustofinal_v;
    l.nrCustoFinal_V_Antes = r.nrCustofinal_v;
    l.nrCustoAquisicao = r.nrCustoAquisicao;
    l.Margteorica = r.Margteorica;
    l.MVAST = r.MVAST;
    l.MVASTRET = r.MVASTRET;
    l.cdGEAP = r.cdGEAP;
    l.cdUnimed = r.cdUnimed;
    l.cdSaoLucas = r.cdSaoLucas;
    l.cdSus = r.cdSus;
    l.cdSimpro = r.cdSimpro;
    l.cdANP = r.cdANP;
    l.cdAnvisa = r.cdAnvisa;
    l.codigoRegistroMS = r.codigoRegistroMS;
    l.dsTIPO_ITEM = r.dsTIPO_ITEM;
    l.dsIPPT = r.dsIPPT;
    l.TP_PROD = r.TP_PROD;
    l.IND_MED = r.IND_MED;
    l.cdIPI = r.cdIPI;
    l.dsStIPI = r.dsStIPI;
    // The row keeps this flag as the text S or N and the lot flag below as 1 or 0, while the
    // record holds both as plain booleans.
    l.FlagMvast = r.FlagMvast ? QStringLiteral("S") : QStringLiteral("N");
    l.dsCFOPD = r.dsCFOPD;
    l.dsCFOPF = r.dsCFOPF;
    l.dsCFOPEntD = r.dsCFOPEntD;
    l.dsCFOPEntF = r.dsCFOPEntF;
    l.nrRedIcmsCompra = r.nrRedIcmsCompra;
    l.DISTRED = r.DISTRED;
    l.vlCustoAvulso = r.vlCustoAvulso;
    l.dsOcultarLote = r.dsOcultarLote ? 1 : 0;
    l.dsICMSCombatePobreza = r.dsICMSCombatePobreza;
    l.impressoraComanda = r.impressoraComanda;
    l.cdNutricionalBalanca = r.cdNutricionalBalanca;
    l.codPedidoOnline = r.codPedidoOnline;
    l.ExcluirProdutoFidelidade = r.ExcluirProdutoFidelidade;
    l.nrQtdAtacarejo = r.nrQtdAtacarejo;
    l.PrecoMaxConsumidor = r.PrecoMaxConsumidor;
    l.cEAN = r.cEAN;
    l.AtivoApp = r.AtivoApp;
    l.dsCaminho = r.dsCaminho;
    return l;
}

// The way back from the row, with some loss: a null unit or Mercosul text becomes empty, a null
// group becomes 0 and a null lot flag becomes false, so the record cannot tell these from real
// values. The earlier final costs are not carried over.
TRegistroProduto deLinha(const TLinhaProduto& l)
{
    TRegistroProduto r;
    r.cdProduto = l.cdProduto;
    r.nmProduto = l.nmProduto;
    r.dsProdutoNota = l.dsProdutoNota;
    r.nrQtdreal = l.nrQtdreal;
    r.nrQtdContab = l.nrQtdContab;
    r.nrQtdMinima = l.nrQtdMinima;
    r.nrQtdMaxima = l.nrQtdMaxima;
    r.vlPreco = l.vlPreco;
    r.vlPrecoNovo = l.vlPrecoNovo;
    r.vlAtacado = l.vlAtacado;
    r.vlAtacadoNovo = l.vlAtacadoNovo;
    r.dsUnidade = l.dsUnidade.value_or(QString());
    r.cdGrupo = l.cdGrupo.value_or(0);
    r.nrIpi = l.nrIpi;
    r.nrIcms = l.nrIcms;
    r.nrMargem = l.nrMargem;
    r.nrMargemAtacado = l.nrMargemAtacado;
    r.cdFabricante = l.cdFabricante;
    r.dsCodTributacao = l.dsCodTributacao;
    r.vlCompra = l.vlCompra;
    r.cdPessoa = l.cdPessoa;
    r.dtCompra = l.dtCompra;
    r.dsPrateleira = l.dsPrateleira;
    r.nrFrete = l.nrFrete;
    r.nrPeso = l.nrPeso;
    r.nrPesoBruto = l.nrPesoBruto;
    r.dsEmbalagem = l.dsEmbalagem;
    r.vlCustoMedio = l.vlCustoMedio;
    r.dsAtivo = l.dsAtivo;
    r.dsReferencia = l.dsReferencia;
    r.nrReducao = l.nrReducao;
    r.cdPessoa_1 = l.cdPessoa_1;
    r.nrOutrosImpostos = l.nrOutrosImpostos;
    r.nrCustoFixo = l.nrCustoFixo;
    r.cdCodigoDic = l.cdCodigoDic;
    r.dsMercosul = l.dsMercosul.value_or(QString());
    r.cdClassificacaoFiscal = l.cdClassificacaoFiscal;
    r.dsSituacaoTributaria = l.dsSituacaoTributaria;
    r.dtAlteracao = l.dtAlteracao;
    r.nrIcmsSub = l.nrIcmsSub;
    r.dsEspecificacao = l.dsEspecificacao;
    r.cdSubGrupo = l.cdSubGrupo;
    r.cdOperador = l.cdOperador;
    r.nrMarkup_A = l.nrMarkup_A;
    r.nrDiasValidade = l.nrDiasValidade;
    r.PesoVariado = l.PesoVariado;
    r.nrMarkup_V = l.nrMarkup_V;
    r.dtCadastro = l.dtCadastro;
    r.nrCustofinal_a = l.nrCustofinal_a;
    r.nrCustofinal_v = l.nrCustofinal_v;
    r.nrCustoAquisicao = l.nrCustoAquisicao;
    r.Margteorica = l.Margteorica;
    r.MVAST = l.MVAST;
    r.MVASTRET = l.MVASTRET;
    r.cdGEAP = l.cdGEAP;
    r.cdUnimed = l.cdUnimed;
    r.cdSaoLucas = l.cdSaoLucas;
    r.cdSus = l.cdSus;
    r.cdSimpro = l.cdSimpro;
    r.cdANP = l.cdANP;
    r.cdAnvisa = l.cdAnvisa;
    r.codigoRegistroMS = l.codigoRegistroMS;
    r.dsTIPO_ITEM = l.dsTIPO_ITEM;
    r.dsIPPT = l.dsIPPT;
    r.TP_PROD = l.TP_PROD;
    r.IND_MED = l.IND_MED;
    r.cdIPI = l.cdIPI;
    r.dsStIPI = l.dsStIPI;
    // Only a capital S counts as set; N, empty text or anything else reads as false.
    r.FlagMvast = l.FlagMvast == QLatin1String("S");
    r.dsCFOPD = l.dsCFOPD;
    r.dsCFOPF = l.dsCFOPF;
    r.dsCFOPEntD = l.dsCFOPEntD;
    r.dsCFOPEntF = l.dsCFOPEntF;
    r.nrRedIcmsCompra = l.nrRedIcmsCompra;
    r.DISTRED = l.DISTRED;
    r.vlCustoAvulso = l.vlCustoAvulso;
    // Any value other than zero means true. A stored 2 would therefore go back as 1 on the next
    // conversion by paraLinha.
    r.dsOcultarLote = l.dsOcultarLote.value_or(0) != 0;
    r.dsICMSCombatePobreza = l.dsICMSCombatePobreza;
    r.impressoraComanda = l.impressoraComanda;
    r.cdNutricionalBalanca = l.cdNutricionalBalanca;
    r.codPedidoOnline = l.codPedidoOnline;
    r.ExcluirProdutoFidelidade = l.ExcluirProdutoFidelidade;
    r.nrQtdAtacarejo = l.nrQtdAtacarejo;
    r.PrecoMaxConsumidor = l.PrecoMaxConsumidor;
    r.cEAN = l.cEAN;
    r.AtivoApp = l.AtivoApp;
    r.dsCaminho = l.dsCaminho;
    return r;
}

// The columns the screen writes: all of the store's map but the earlier margins, markups and
// purchase price, which only the cost changes keep.
QStringList colunasDaTela()
{
    // The comparison below is case-sensitive, so these names must be spelled exactly as in the
    // store's map. A misspelled one would slip through and be written from the screen.
    static const QStringList soDoCusto = {QStringLiteral("nrMargem_V_Antes"), QStringLiteral("nrMargem_A_Antes"),
                                          QStringLiteral("vlCompra_Antes"), QStringLiteral("nrMarkup_V_Antes"),
                                          QStringLiteral("nrMarkup_A_Antes")};
    QStringList l;
    for (const QString& c : TDAOProduto::ColunasProduto())
        if (!soDoCusto.contains(c))
            l << c;
    return l;
}

// Every declared column of Produto, as the schema spells it: PostgreSQL answers names in lower
// case, and the snapshot names them as declared on both engines.
const QStringList& colunasDeclaradas()
{
    // Declared columns that are added to those of the store's map. They matter only to the
    // snapshot; the screen does not write them through colunasDaTela.
    static const QStringList outras = {
        QStringLiteral("tipoComposicao"), QStringLiteral("qtdFabricada"), QStringLiteral("nrRendimento"),
        QStringLiteral("NaoCreditarIcmsCompra"),
        QStringLiteral("Fator_Compra"), QStringLiteral("ETIQUETA_IMP"), QStringLiteral("dsPisCofins"),
        QStringLiteral("nrqtdpromocao"), QStringLiteral("nrTR"), QStringLiteral("nrIR")};
    // Joined once, on the first call, and kept for the life of the program, so returning a
    // reference is valid.
    static const QStringList todas = TDAOProduto::ColunasProduto() + outras;
    return todas;
}

// The folded copies the product search keeps are not part of the product's data.
bool colunaDeBusca(const QString& nome)
{
    static const QStringList busca = {QStringLiteral("dsNomeBusca"), QStringLiteral("dsReferenciaBusca"),
                                      QStringLiteral("cdCodigoDicBusca"), QStringLiteral("dsPrateleiraBusca")};
    // Case is ignored because the name may come as the engine answers it: "dsnomebusca" has to
    // match "dsNomeBusca".
    for (const QString& b : busca)
        if (nome.compare(b, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

// --- Per-field rules ---

double numeroTela(const QString& texto)
{
    // "NAN" is what the screen's own figures show for a division by zero.
    if (texto.trimmed().compare(QLatin1String("NAN"), Qt::CaseInsensitive) == 0)
        return 0;
    return zv::numeroDigitado(texto, {});
}

// An empty text is valid and means that no number of days was given. Otherwise it must be a whole
// number from zero up that fits an int: "30" passes, while "-1", "2,5" and "+30" do not. The plus
// sign needs its own test because toInt accepts it.
bool diasDeValidadeValidos(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return true;
    bool ok = false;
    const int n = t.toInt(&ok);
    return ok && n >= 0 && !t.startsWith(QLatin1Char('+'));
}

// Text that is not entirely a number gives 0, and so does one too large for an int: "12a" and
// "3000000000" both read 0. A caller cannot tell these from a typed 0.
int inteiroOuZero(const QString& texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : 0;
}

// The whole code the box names: a group of five or more digits is never stored as another group.
int grupoDe(const QString& texto) { return inteiroOuZero(texto); }

namespace {
// Translates a list position into the code to store. A position outside the list, such as the -1
// of a box with nothing chosen, gives no value at all, which differs from an entry whose code is
// the empty text.
std::optional<QString> codigoDe(int indice, std::initializer_list<const char*> codigos)
{
    if (indice < 0 || indice >= int(codigos.size()))
        return std::nullopt;
    return QString::fromLatin1(*(codigos.begin() + indice));
}
} // namespace

// Position and code agree only up to 10: position 11 gives "99", position 12 gives the empty text
// and 13 gives no value. The order must match the entries of the box that supplies the position.
std::optional<QString> codigoTipoItem(int indice)
{
    return codigoDe(indice, {"00", "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "99", ""});
}
// In these lists too the position is the only link to the box. Adding a code in the middle would
// shift the meaning of those after it, so the box must change with it.
std::optional<QString> codigoIndicadorProducao(int indice) { return codigoDe(indice, {"T", "P"}); }
std::optional<QString> codigoTipoMedicamento(int indice) { return codigoDe(indice, {"S", "G", "E", ""}); }
std::optional<QString> codigoReferenciaST(int indice) { return codigoDe(indice, {"T", "A", "N", "P", "U", ""}); }
std::optional<QString> codigoImpressoraComanda(int indice) { return codigoDe(indice, {"N", "L", "B", "C"}); }

// Only a truly empty text becomes null. Spaces are not trimmed, so a text of blanks is kept as it
// is.
std::optional<QString> textoOuNulo(const QString& texto)
{
    return texto.isEmpty() ? std::nullopt : std::optional<QString>(texto);
}

// Applies the rules that hold for a record whichever way it is used: insere, altera and
// copiaDoRegistro all pass through it. The record comes by value, so the caller's copy keeps what
// the user typed.
TRegistroProduto normaliza(TRegistroProduto r, const OpcoesGravacao& o, bool insercao)
{
    r.nmProduto = r.nmProduto.toUpper();
    r.dsProdutoNota = r.dsProdutoNota.toUpper();
    r.dsReferencia = r.dsReferencia.toUpper();
    // Without separate re-marking the new prices simply follow the current ones: with vlPreco 10
    // and vlPrecoNovo 12, both are saved as 10.
    if (!o.informarRemarcacao) {
        r.vlPrecoNovo = r.vlPreco;
        r.vlAtacadoNovo = r.vlAtacado;
    }
    // The service unit is set only when the product is created; an alteration keeps the unit the
    // record brings.
    if (o.servico && insercao)
        r.dsUnidade = QStringLiteral("SER");
    // Mercosul text is not kept without a fiscal classification, even if the record still carries
    // one.
    if (!r.cdClassificacaoFiscal)
        r.dsMercosul.clear();
    r.cdOperador = o.usuario;
    // While its field is hidden, this column carries the operator's number instead: user 7 stores
    // "7". It then says nothing about the product, which is why colunasDaAlteracao drops it in the
    // same case.
    if (!o.campoSusVisivel)
        r.cdSus = QString::number(o.usuario);
    return r;
}

// --- Writes ---

int proximoCodigo(const QSqlDatabase& db)
{
    // The transaction ends before the code is returned, so the insertion that uses the code runs
    // in a later one.
    zv::db::Transacao t(db);
    const int codigo = TDAOProduto::ProximoCodigo(t);
    t.confirma();
    return codigo;
}

void insere(const QSqlDatabase& db, const TRegistroProduto& registro, const OpcoesGravacao& o)
{
    // The last argument marks an insertion, which is what lets a service receive its unit.
    const TLinhaProduto linha = paraLinha(normaliza(registro, o, true));
    // Refused before the transaction starts.
    zv::dominio::verificaNumerosProduto(TDAOProduto::ValoresLinha(linha, colunasDaTela()));
    zv::db::Transacao t(db);
    TDAOProduto::InsereLinha(t, linha, colunasDaTela());
    t.confirma();
}

// The previous code travels apart from the record's own cdProduto, so the two may differ. The
// result is what the store reports about the change.
bool altera(const QSqlDatabase& db, const TRegistroProduto& registro, int codigoAnterior, const OpcoesGravacao& o)
{
    const TLinhaProduto linha = paraLinha(normaliza(registro, o, false));
    // The registration date and the promotion flags are kept; the previous final costs move to
    // their "_antes" columns; the stock and the theoretical margin only as the options say.
    QStringList fora = {QStringLiteral("dtCadastro"), QStringLiteral("dsPromocao"), QStringLiteral("dsPromocaoVarejo"),
                        QStringLiteral("nrCustoFinal_A_antes"), QStringLiteral("nrCustoFinal_V_Antes")};
    // When the stock cannot be edited here, the record's figures may be out of date. Writing them
    // would undo movements made since the product was read.
    if (!o.estoqueEditavel)
        fora << QStringLiteral("nrQtdreal") << QStringLiteral("nrQtdContab");
    if (!o.margemTeoricaVisivel)
        fora << QStringLiteral("Margteorica");
    TEscritaProduto escrita;
    for (const QString& c : colunasDaTela())
        if (!fora.contains(c))
            escrita.colunas << c;
    // The earlier costs must come from the stored row and not from the record. With 8 stored and 9
    // on the screen, paraLinha has put 9 in the earlier cost too; writing that would lose the 8,
    // hence the two excluded columns and this request to the store.
    escrita.custosParaAntes = true;
    // The check covers the full list, including columns this alteration leaves out, and runs
    // before the transaction opens.
    zv::dominio::verificaNumerosProduto(TDAOProduto::ValoresLinha(linha, colunasDaTela()));
    zv::db::Transacao t(db);
    const bool mudou = TDAOProduto::AlteraLinha(t, linha, codigoAnterior, escrita);
    // Confirmed whatever the result, so false comes back to the caller as an answer and not as an
    // error.
    t.confirma();
    return mudou;
}

// Follows the exclusions of altera and also drops the alteration date and the operator, which
// describe the act of saving and not the product. A column newly excluded in altera should be
// considered here as well, or the two lists drift apart.
QStringList colunasDaAlteracao(const OpcoesGravacao& o)
{
    QStringList fora = {QStringLiteral("dtCadastro"),           QStringLiteral("dsPromocao"),
                        QStringLiteral("dsPromocaoVarejo"),     QStringLiteral("nrCustoFinal_A_antes"),
                        QStringLiteral("nrCustoFinal_V_Antes"), QStringLiteral("dtAlteracao"),
                        QStringLiteral("cdOperador")};
    if (!o.estoqueEditavel)
        fora << QStringLiteral("nrQtdreal") << QStringLiteral("nrQtdContab");
    if (!o.margemTeoricaVisivel)
        fora << QStringLiteral("Margteorica");
    // normaliza replaces the hidden value by the operator's number, so comparing it would show a
    // difference whenever another user opens the product.
    if (!o.campoSusVisivel)
        fora << QStringLiteral("cdSus");
    QStringList colunas;
    for (const QString& c : colunasDaTela())
        if (!fora.contains(c))
            colunas << c;
    return colunas;
}

// Shows the record as altera would prepare it, for example with the name already in capitals.
// Using the same column list and the same store function as copiaGuardada makes the two copies
// comparable column by column.
zv::db::Colunas copiaDoRegistro(const TRegistroProduto& r, const OpcoesGravacao& o)
{
    return TDAOProduto::CopiaLinha(paraLinha(normaliza(r, o, false)), colunasDaTela());
}

// Built straight from the stored row, without normaliza or the screen's record, so nulls are not
// replaced on the way. An unknown product gives no copy.
std::optional<zv::db::Colunas> copiaGuardada(const QSqlDatabase& db, int cdProduto)
{
    const std::optional<TLinhaProduto> l = TDAOProduto::LeLinha(db, cdProduto);
    if (!l)
        return std::nullopt;
    return TDAOProduto::CopiaLinha(*l, colunasDaTela());
}

void garanteUnidadeServico(const QSqlDatabase& db)
{
    zv::db::Transacao t(db);
    TDAOProduto::GaranteUnidadeServico(t);
    t.confirma();
}

// Runs in its own transaction: a product that insere has already confirmed stays stored even if
// this step fails.
void inserePromocao(const QSqlDatabase& db, int cdProduto, double precoVarejo, double precoAtacado)
{
    zv::db::Transacao t(db);
    TDAOProduto::InserePromocaoInativa(t, cdProduto, precoVarejo, precoAtacado);
    t.confirma();
}

// Turns the grid's cells into the codes to store, in the same order: " 789 ", "" and "456" give
// "789" and "456". Repeated codes are not removed.
QStringList codigosDasCelulas(const QStringList& celulas)
{
    QStringList codigos;
    for (const QString& celula : celulas) {
        // Trimmed before the cut, so that leading spaces do not use up any of the 20 characters.
        const QString codigo = celula.trimmed().left(20);
        if (codigo.isEmpty())
            continue;
        // Tested after the blank cells are skipped, so these do not count. The loop stops at the
        // eighth filled cell and ignores what follows.
        if (codigos.size() == 7)
            break;
        codigos << codigo;
    }
    return codigos;
}

void gravaCodigosAdicionais(const QSqlDatabase& db, int cdProduto, const QStringList& celulas)
{
    zv::db::Transacao t(db);
    TDAOProduto::GravaCodigosAdicionais(t, cdProduto, codigosDasCelulas(celulas));
    t.confirma();
}

std::optional<TRegistroProduto> le(const QSqlDatabase& db, int cdProduto)
{
    // No row gives no value, so the caller can tell a missing product from one whose fields are
    // empty.
    const std::optional<TLinhaProduto> l = TDAOProduto::LeLinha(db, cdProduto);
    if (!l)
        return std::nullopt;
    return deLinha(*l);
}

// Reads a small set of columns directly, without going through the full row and its conversion. An
// unknown product gives no value.
std::optional<ExtrasProduto> leExtras(const QSqlDatabase& db, int cdProduto)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT dsCaminho, dsEspecificacao, cdOperador, cdGeap, cdUnimed, cdSaoLucas, cdSus, "
                                          "cdSimpro, cdAnvisa, codigoRegistroMS, dtAlteracao, cdANP, nrDiasValidade "
                                          "FROM Produto WHERE cdProduto = :codigo"));
    q.executa({{"codigo", cdProduto}});
    if (!q.proxima())
        return std::nullopt;
    // Reads a column as text by its name. A null text becomes an empty one, so the caller cannot
    // tell the two apart.
    const auto s = [&](const char* c) { return q.valor(QString::fromLatin1(c)).toString(); };
    ExtrasProduto e;
    e.dsCaminho = s("dsCaminho");
    e.dsEspecificacao = s("dsEspecificacao");
    e.cdOperador = q.valor(QStringLiteral("cdOperador")).toInt();
    e.cdGeap = s("cdGeap");
    e.cdUnimed = s("cdUnimed");
    e.cdSaoLucas = s("cdSaoLucas");
    e.cdSus = s("cdSus");
    e.cdSimpro = s("cdSimpro");
    e.cdAnvisa = s("cdAnvisa");
    e.codigoRegistroMS = s("codigoRegistroMS");
    const QVariant alteracao = q.valor(QStringLiteral("dtAlteracao"));
    // A null date is kept as a null QDate and is not handed to the conversion.
    e.dtAlteracao = alteracao.isNull() ? QDate() : zv::db::momentoDe(alteracao).date();
    e.cdANP = s("cdANP");
    // PostgreSQL hands a null integer over as a typed null, whose text would be "0".
    const QVariant dias = q.valor(QStringLiteral("nrDiasValidade"));
    e.nrDiasValidade = dias.isNull() ? QString() : dias.toString();
    return e;
}

// Gives the additional codes in descending order, or an empty list if the product has none.
QStringList codigosAdicionais(const QSqlDatabase& db, int cdProduto)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT cdAdicional FROM CodAdicional WHERE cdProduto = :codigo ORDER BY cdAdicional DESC"));
    q.executa({{"codigo", cdProduto}});
    QStringList r;
    while (q.proxima())
        r << q.valor(0).toString();
    return r;
}

// Describes the stored row as XML, taken from the database and not from the screen, so unsaved
// edits do not appear. An unknown product gives an empty text.
QString snapshotXml(const QSqlDatabase& db, int cdProduto)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT %1 FROM Produto WHERE cdProduto = :CDPRODUTO").arg(zv::db::colunasDe(QStringLiteral("Produto"))));
    q.executa({{"CDPRODUTO", cdProduto}});
    if (!q.proxima())
        return {};
    // The declared names restore the spelling, and colunaDeBusca singles out the search copies. A
    // column added to the table should also be added to one of the lists behind colunasDeclaradas.
    return zv::db::linhaXml(q.registro(), colunasDeclaradas(), colunaDeBusca);
}

} // namespace zv::cadprodutos
