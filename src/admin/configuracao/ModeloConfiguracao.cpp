/*
 * Works out what the configuration screen shows, refuses and stores, using fixed tables and an
 * EstadoCampos snapshot rather than live fields. Control names join it all: the rule table, the
 * counters, the dependencies and the snapshot are keyed by them, and a name absent from the
 * snapshot reads as empty text, an unmarked box or item -1 without an error. Text passes through
 * normalizado as a field is left, confere looks for the first reason to refuse a save, and
 * valorDaColuna turns the same snapshot into column values. These steps do not call one another,
 * so a save has to run confere before it relies on valorDaColuna.
 */
#include "admin/configuracao/ModeloConfiguracao.h"

#include "frame/session/ColunasConfiguracao.h"
#include "frame/session/SegredosConfiguracao.h"
#include "frame/util/FuncoesNumero.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"

#include <QRegularExpression>
#include <functional>

namespace cfg = zv::configuracao;

namespace zv::admin::configuracao {

namespace {

// The numeric rules below parse through here, the NFC-e counter excepted, so they refuse a bad
// text with the same message. Callers that accept a blank field replace it with "0" first.
double numeroDoCampo(const QString& texto)
{
    double v = 0;
    if (!cfg::leDecimal(texto, v))
        throw zv::Erro(QStringLiteral("'%1' não é um valor numérico válido.").arg(texto));
    return v;
}

// Unlike the variant below, a blank text is handed to the parser as it is, with no zero put in its
// place.
QString duasCasas(const QString& t) { return cfg::formataDecimal(numeroDoCampo(t)); }
QString duasCasasOuZero(const QString& t) { return duasCasas(t.trimmed().isEmpty() ? QStringLiteral("0") : t); }
// A negative number becomes zero; a text that is no number is refused as duasCasas refuses it.
QString positivoOuZero(const QString& t)
{
    // For example, a blank field and -3 both end as zero, while 2.5 passes through to the
    // formatting unchanged.
    const double v = numeroDoCampo(t.trimmed().isEmpty() ? QStringLiteral("0") : t);
    return cfg::formataDecimal(v > 0 ? v : 0.0);
}
// The rule returned holds its own copy of the default, because it lives on in the static table
// after this call ends. A text that is not blank comes back untouched, outer spaces included.
std::function<QString(const QString&)> padraoSeVazio(const QString& padrao)
{
    return [padrao](const QString& t) { return t.trimmed().isEmpty() ? padrao : t; };
}
// A counter's number: digits padded to its width (an NFC-e number that is none shows zero).
QString numeroContador(const Contador& k, const QString& t)
{
    // The NFC-e number never throws: "152" with width 7 becomes "0000152" and "abc" becomes
    // "0000000". Since zero can stand for a mistyped number here, the two cases look alike once
    // the field has been left.
    if (k.secao == SNFCe) {
        bool ok = false;
        const qlonglong n = t.trimmed().toLongLong(&ok);
        return QString::number(ok ? n : 0).rightJustified(k.largura, QLatin1Char('0'));
    }
    // The other counters refuse a text that is no number, and the cast drops any fraction. Padding
    // only lengthens: a number wider than largura keeps all its digits.
    const QString s = t.trimmed().isEmpty() ? QStringLiteral("0") : t.trimmed();
    return QString::number(qlonglong(numeroDoCampo(s))).rightJustified(k.largura, QLatin1Char('0'));
}

using Regra = std::function<QString(const QString&)>;

// Maps a control name to the function that rewrites its text. The table is built on the first call
// and shared by the three lookup functions below, so a control listed here is at once reported as
// normalised and handled by normalizado.
const QHash<QString, Regra>& regrasAoSair()
{
    static const QHash<QString, Regra> regras = [] {
        QHash<QString, Regra> r;
        for (const char* nome : {"EdtDesconto", "EdtLimite", "EdtJuros"})
            r.insert(QLatin1String(nome), duasCasas);
        for (const char* nome : {"EdtCustoFixo", "EdtOutrosImpostos", "edtBsCalcICMS", "edtICMSAntecipado", "EdtAliqIss", "EdtQtdMaxima"})
            r.insert(QLatin1String(nome), duasCasasOuZero);
        // The card columns are found by their prefix in the screen's field list, so a new field
        // whose column starts the same way gets this rule without being named here.
        for (const CampoTela& f : campos())
            if (f.coluna.startsWith(QLatin1String("nrPgCartao")))
                r.insert(f.controle, positivoOuZero);
        for (const char* nome : {"edtAliquotaIcmsSimples", "EdtVersao"})
            r.insert(QLatin1String(nome), positivoOuZero);
        // Only 1 and 2 are kept; 5, a blank or a text that is no number gives 1, because a failed
        // toInt yields 0.
        r.insert(QStringLiteral("EdtQtdCopiaCartao"), [](const QString& t) {
            const int n = t.trimmed().toInt();
            return QString::number(n == 1 || n == 2 ? n : 1);
        });
        // A blank counts as zero and the result is padded to three places: "5" becomes "005" and a
        // blank becomes "000".
        r.insert(QStringLiteral("EdtCarencia"), [](const QString& t) {
            const QString s = t.trimmed().isEmpty() ? QStringLiteral("0") : t.trimmed();
            return QString::number(qlonglong(numeroDoCampo(s))).rightJustified(3, QLatin1Char('0'));
        });
        // An empty field stays empty instead of turning into nine zeros, so "not filled in"
        // remains distinct from a number.
        r.insert(QStringLiteral("MaskEdit1"), [](const QString& t) { return t.isEmpty() ? t : SoDigitos(t).rightJustified(9, QLatin1Char('0')); });
        // The bounds of this rule and the next are repeated in valorDaColuna; change both places
        // together, or the field would show one value and the save would write another.
        r.insert(QStringLiteral("EdtCasasQtd"), [](const QString& t) { return QString::number(Limita(t.trimmed().toInt(), 2, 4)); });
        r.insert(QStringLiteral("EdtCasasPreco"), [](const QString& t) { return QString::number(Limita(t.trimmed().toInt(), 2, 10)); });
        r.insert(QStringLiteral("EdtGarantiaPecas"), padraoSeVazio(QStringLiteral("30")));
        r.insert(QStringLiteral("EdtGarantiaServicos"), padraoSeVazio(QStringLiteral("60")));
        r.insert(QStringLiteral("EdtRetornoLigacaoOS"), padraoSeVazio(QStringLiteral("30")));
        r.insert(QStringLiteral("edtQtdPrints"), padraoSeVazio(QStringLiteral("1")));
        // An empty message to the salesmen is kept as six blanks, whichever of the two fields is left.
        r.insert(QStringLiteral("EdtMensagemVendedor"), padraoSeVazio(QStringLiteral("      ")));
        for (const char* nome : {"EdtIEMunicipal", "EdtInscricao"})
            r.insert(QLatin1String(nome), [](const QString& t) { return SoDigitos(t); });
        // Each counter is captured by copy, since the rule needs its section and width long after
        // the loop has ended.
        for (const Contador& k : contadores())
            r.insert(k.edit, [k](const QString& t) { return numeroContador(k, t); });
        return r;
    }();
    return regras;
}

// Gives an empty name when no screen field edits the column. A required column therefore needs an
// entry in the field list: without one confere would read an empty text for it and refuse the
// save.
QString controleDaColuna(const QString& coluna)
{
    const CampoTela* f = campoDaColuna(coluna);
    return f ? f->controle : QString();
}

} // namespace

bool normalizaAoSair(const QString& controle) { return regrasAoSair().contains(controle); }

QStringList controlesNormalizados() { return regrasAoSair().keys(); }

// A control without a rule gets its text back unchanged, so the caller may pass any field without
// asking normalizaAoSair first. The exception from a numeric rule passes through to the caller.
QString normalizado(const QString& controle, const QString& texto)
{
    const auto regra = regrasAoSair().constFind(controle);
    return regra == regrasAoSair().cend() ? texto : (*regra)(texto);
}

// The order also decides which counter confere reports first when several are wrong. The caption
// is quoted in that message after its trailing arrow is cut off, and both manual series share one
// section.
const QList<Contador>& contadores()
{
    static const QList<Contador> lista = {
        {SNFe, QStringLiteral("CkbNumeroNota"), QStringLiteral("Número da próxima nota fiscal emitida pelo sistema -->"), QStringLiteral("EdtNumNota"), 7},
        {SNFSe, QStringLiteral("CkbNumeroNotaServico"), QStringLiteral("Número da próxima nota fiscal de serviço emitida    -->"),
         QStringLiteral("EdtNumNotaServico"), 5},
        {SNotaManual, QStringLiteral("CkbNumeroNota_S1"), QStringLiteral("Número da próxima nota fiscal manual série 1 ---->"),
         QStringLiteral("EdtNumNota_S1"), 5},
        {SNotaManual, QStringLiteral("CkbNumeroNota_SD1"), QStringLiteral("Número da próxima nota fiscal manual série D1 -->"),
         QStringLiteral("EdtNumNota_SD1"), 5},
        {SNFCe, QStringLiteral("ckbNumeroNotaConsumidor"), QStringLiteral("Número da próxima NFC-e emitida pelo sistema -->"),
         QStringLiteral("edtNumNotaConsumidor"), 7},
    };
    return lista;
}

// A new pair added here is picked up by habilitacaoAoEditar, where the dependent is enabled
// exactly when its master is marked.
const QList<Dependencia>& dependencias()
{
    static const QList<Dependencia> lista = {
        {QStringLiteral("CkbFinanceiro"), QStringLiteral("ckbFinanceiroNaConfirmacao")},
        {QStringLiteral("Ckb40Colunas"), QStringLiteral("CbxImprimirComprovanteDetalhado")},
        {QStringLiteral("CbxUsaDelivery"), QStringLiteral("CbxComanda")},
    };
    return lista;
}

// Computes states without applying them, from the snapshot and the regime letter given. A master
// box missing from the snapshot counts as unmarked, so its dependents come out disabled.
QList<QPair<QString, bool>> habilitacaoAoEditar(const EstadoCampos& e, const QString& tpEmpresa)
{
    QList<QPair<QString, bool>> r;
    // PIS and COFINS entry codes apply to the presumed and real profit regimes only.
    const bool pisCofins = tpEmpresa == QLatin1String("N") || tpEmpresa == QLatin1String("R");
    r << qMakePair(QStringLiteral("CbxPis"), pisCofins) << qMakePair(QStringLiteral("CbxCofins"), pisCofins);
    for (const Dependencia& d : dependencias())
        r << qMakePair(d.dependente, e.marcada(d.mestre));
    for (const char* nome : {"CkbTPImpressao", "chkbxPreVisualizar", "CkbPrintSetup"})
        r << qMakePair(QLatin1String(nome), e.marcada(QStringLiteral("Ckb80Colunas")));
    // The number of prints follows CkbPrintSetup itself, not the 80-column box that enables
    // CkbPrintSetup. With no line of business chosen the item is -1, which keeps the stock
    // quantity box closed.
    r << qMakePair(QStringLiteral("edtQtdPrints"), e.marcada(QStringLiteral("CkbPrintSetup")))
      << qMakePair(QStringLiteral("EdtCodServico"), e.marcada(QStringLiteral("CbxCobrarServico")))
      << qMakePair(QStringLiteral("CbxPerguntarImprimirPedido"), e.marcada(QStringLiteral("CbxImprimirPedido")))
      << qMakePair(QStringLiteral("CkbQtdEstoque"), liberaQtdEstoque(e.item(QStringLiteral("RgRamo"))));
    // The NF-e and NFS-e transport settings open only with the technician's password.
    for (const char* nome : {"RgTpAmbiente", "BtnCertificado", "cbbDllEnvioNF", "cbxAmbienteNFs", "cbxProvedorNFSe"})
        r << qMakePair(QLatin1String(nome), false);
    // Counter numbers wait for their boxes.
    for (const Contador& k : contadores())
        r << qMakePair(k.edit, false);
    r << qMakePair(QStringLiteral("CbxSerie"), false);
    return r;
}

// Regimes 1 and 3 share the Simples caption but differ in the rates: 1 shows them, 3 leaves
// aliquotasSimples unset so the screen keeps its present state, and any other value hides them.
Exibicao exibicaoAoClicar(int regime)
{
    const bool simples = regime == 1 || regime == 3;
    Exibicao x;
    x.legendaImpostos = simples ? QStringLiteral("Alíquota do Simples") : QStringLiteral("Impostos federais sobre as vendas dos produtos");
    // Simples with excess of gross revenue keeps the rates as they are.
    if (regime != 3)
        x.aliquotasSimples = regime == 1;
    return x;
}

// A loaded row always gets a definite answer on the rates. Regime 3 differs from a click here: it
// takes the federal taxes caption and hides the rates.
Exibicao exibicaoCarregada(int regime)
{
    Exibicao x;
    x.legendaImpostos = regime == 1 ? QStringLiteral("Alíquota do Simples") : QStringLiteral("Impostos federais sobre as vendas dos produtos");
    x.aliquotasSimples = regime == 1;
    return x;
}

QStringList itensDaNota(bool eletronica)
{
    if (eletronica)
        return {QStringLiteral("20 Itens")};
    return {QStringLiteral("20 Itens"), QStringLiteral("30 Itens")};
}

// The query selects the very column it matches on, so a null result means that no row was found.
// For the NFC-e serie plays no part; otherwise the number counts as taken only in the same series
// and with the CFOP, AIDF and status conditions met.
bool numeroJaUsado(const QSqlDatabase& db, const QString& numero, const QString& serie, bool consumidor)
{
    if (consumidor)
        return !zv::db::escalar(db, QStringLiteral("SELECT dsLancamento FROM Lancto WHERE dsLancamento = :n AND dsModelo = '65' LIMIT 1"),
                                {{"n", numero}})
                    .isNull();
    return !zv::db::escalar(db,
                            QStringLiteral("SELECT dsLancamento FROM Lancto WHERE dsLancamento = :n AND dsCFOP IS NOT NULL "
                                           "AND dsCFOP <> '0000' AND AIDF IS NOT NULL AND dsStatus IN ('X', 'E', '3', 'M', "
                                           "'H', 'I', 'J', 'K', 'L') AND dsSerie = :serie LIMIT 1"),
                            {{"n", numero}, {"serie", serie}})
                .isNull();
}

// Stops at the first refusal, so the order of the blocks is the order in which the user meets the
// problems. It only reads from the database.
std::optional<Recusa> confere(const QSqlDatabase& db, const EstadoCampos& e)
{
    // Required company fields.
    for (const cfg::Coluna& c : cfg::colunas()) {
        const QString controle = controleDaColuna(c.nome);
        // A field holding nothing but spaces counts as empty.
        if (c.obrigatorio && e.texto(controle).trimmed().isEmpty())
            return Recusa{Recusa::Tipo::Obrigatorio, {}, controle, SEmpresa};
    }
    // A next invoice number already used.
    struct Usado {
        const char* caixa;
        const char* edit;
        const char* serie;
        bool consumidor;
        const char* mensagem;
    };
    // Ties each box to its number field and to the series searched; serie is read only where
    // consumidor is false.
    const Usado usados[] = {
        {"CkbNumeroNota", "EdtNumNota", "01", false, "Número da nota fiscal já existe!"},
        {"ckbNumeroNotaConsumidor", "edtNumNotaConsumidor", "", true, "Número da nota fiscal já existe!"},
        {"CkbNumeroNota_SD1", "EdtNumNota_SD1", "D1", false, "Número da nota fiscal série D1 já existe!"},
        {"CkbNumeroNota_S1", "EdtNumNota_S1", "1", false, "Número da nota fiscal série 1 já existe!"},
    };
    // A counter unlocked needs the next document's whole number: refused here, naming its field,
    // before anything is written and while the other fields typed stay on the screen.
    for (const Contador& k : contadores()) {
        // Stays false when the box is off, which is why the test below asks for the box again: a
        // locked counter is never refused for its text.
        bool inteiro = false;
        if (e.marcada(k.caixa))
            e.texto(k.edit).trimmed().toLongLong(&inteiro);
        if (e.marcada(k.caixa) && !inteiro) {
            QString campo = k.legenda;
            // Cuts only the arrow at the end: "... série 1 ---->" becomes "... série 1", while the
            // hyphen inside "NFC-e" stays because the pattern is anchored to the end.
            campo.remove(QRegularExpression(QStringLiteral("[\\s>-]+$")));
            return Recusa{Recusa::Tipo::Aviso, QStringLiteral("Digite o número inteiro da próxima nota no campo \"%1\".").arg(campo),
                          k.edit, k.secao, true};
        }
    }
    // Comes after the whole-number check, so an unlocked number reaching the query is known to
    // parse. Locked counters cost no query.
    for (const Usado& k : usados) {
        if (e.marcada(QLatin1String(k.caixa))
            && numeroJaUsado(db, e.texto(QLatin1String(k.edit)), QLatin1String(k.serie), k.consumidor))
            return Recusa{Recusa::Tipo::Informacao, QString::fromUtf8(k.mensagem), QLatin1String(k.edit), -1, true};
    }
    // The service charge needs an existing service product.
    if (e.marcada(QStringLiteral("CbxCobrarServico"))) {
        const QString servico = e.texto(QStringLiteral("EdtCodServico")).trimmed();
        QString erro;
        if (servico.isEmpty())
            erro = QStringLiteral("Digite o código do serviço!");
        else if (zv::db::escalar(db, QStringLiteral("SELECT cdProduto FROM Produto WHERE cdProduto = :c"), {{"c", servico.toLongLong()}})
                     .isNull())
            erro = QStringLiteral("O código do serviço digitado não existe no cadastro de produtos!");
        if (!erro.isEmpty())
            return Recusa{Recusa::Tipo::Aviso, erro, QStringLiteral("EdtCodServico"), SDelivery};
    }
    return std::nullopt;
}

// The tests run from the most specific to the general, and the first match decides. No value means
// the column is left alone, whereas a null QVariant is a value to be written.
std::optional<QVariant> valorDaColuna(const cfg::Coluna& c, const EstadoCampos& e)
{
    const QString controle = controleDaColuna(c.nome);
    // Whether the control is a box is decided by the snapshot, not by the column's type, so this
    // must come before the type tests.
    if (e.marcadas.contains(controle))
        return cfg::valorMarca(c, e.marcada(controle));
    if (c.tipo == cfg::Tipo::Codigo) {
        const QVariant v = cfg::valorItem(c, e.item(controle));
        if (!v.isValid())
            return std::nullopt;
        return v;
    }
    // With no picture the answer is a null of byte array type, which clears the column instead of
    // keeping the stored logo.
    if (c.tipo == cfg::Tipo::Imagem)
        return e.logo.isEmpty() ? QVariant(QMetaType::fromType<QByteArray>()) : QVariant(e.logo);
    const QString t = e.texto(controle);
    // The text is not trimmed, so a password made of spaces counts as typed and is enciphered.
    if (c.tipo == cfg::Tipo::Senha) {
        // An empty edit keeps the stored secret.
        if (t.isEmpty())
            return std::nullopt;
        return QVariant(zv::segredos::cifra(t));
    }
    if (c.nome == QLatin1String("dsCSC"))
        return t.toUpper();
    if (c.nome == QLatin1String("EndServer"))
        return t.trimmed();
    // Limits the decimals again, so the range holds even if the text never went through
    // normalizado: 7 is stored as 4, and a text that is no number as 2.
    if (c.nome == QLatin1String("CasasQtd"))
        return Limita(t.trimmed().toInt(), 2, 4);
    if (c.nome == QLatin1String("CasasPreco"))
        return Limita(t.trimmed().toInt(), 2, 10);
    return cfg::valorTexto(c, t);
}

// DSCNPJ alone sets documento and leaves digitos false, because a digits-only rule would lose the
// letters a CNPJ may contain.
const QList<CampoContabilista>& camposContabilista()
{
    static const QList<CampoContabilista> lista = {
        {QStringLiteral("NMPESSOA"), QStringLiteral("EdtNome_Cont"), QStringLiteral("Nome"), 100, false},
        {QStringLiteral("DSCPF"), QStringLiteral("EdtCPF_Cont"), QStringLiteral("CPF"), 11, true},
        {QStringLiteral("DSCRC"), QStringLiteral("EdtCRC_Cont"), QStringLiteral("CRC"), 15, false},
        {QStringLiteral("DSCNPJ"), QStringLiteral("EdtCNPJ_Cont"), QStringLiteral("CNPJ"), 14, false, true},
        {QStringLiteral("DSCEP"), QStringLiteral("EdtCep_Cont"), QStringLiteral("CEP"), 8, true},
        {QStringLiteral("DSENDERECO"), QStringLiteral("EdtEnd_Cont"), QStringLiteral("Endereço"), 60, false},
        {QStringLiteral("NRNUMERO"), QStringLiteral("EdtNum_Cont"), QStringLiteral("Número"), 10, false},
        {QStringLiteral("DSCOMPLEMENTO"), QStringLiteral("EdtCompl_Cont"), QStringLiteral("Complemento"), 60, false},
        {QStringLiteral("DSBAIRRO"), QStringLiteral("EdtBairro_Cont"), QStringLiteral("Bairro"), 60, false},
        {QStringLiteral("DSFONE"), QStringLiteral("EdtFone_Cont"), QStringLiteral("Telefone"), 10, true},
        {QStringLiteral("DSFAX"), QStringLiteral("EdtFax_Cont"), QStringLiteral("FAX"), 10, true},
        {QStringLiteral("DSEMAIL"), QStringLiteral("EdtEmail_Cont"), QStringLiteral("Email"), 100, false},
        {QStringLiteral("dsEmailXML"), QStringLiteral("EdtEmail_Cont_XML"), QStringLiteral("Email para envio dos XMLs das NF-e emitidas"), 100,
         false},
    };
    return lista;
}

} // namespace zv::admin::configuracao
