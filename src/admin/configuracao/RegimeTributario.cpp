#include "admin/configuracao/RegimeTributario.h"

#include "platform/core/Currency.h"
#include "frame/data/LogEventos.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"
#include "domain/pessoas/DAOPessoa.h"
#include "domain/produtos/TravaProdutos.h"
#include "frame/session/Configuracao.h"

#include <array>

namespace zv::admin::regime {

namespace {

constexpr int PRESUMIDO = 0;
constexpr int SIMPLES = 1;
constexpr int REAL = 2;
constexpr int EXCESSO = 3;

struct Regime {
    const char* letra;
    const char* legenda;
};

constexpr std::array<Regime, 4> REGIMES = {{
    {"N", "Lucro Presumido"},
    {"S", "Simples Nacional"},
    {"R", "Lucro Real"},
    {"E", "Simples Nac c/ Excesso de Rec Bruta"},
}};

bool valido(int item) { return item >= 0 && item < int(REGIMES.size()); }

// PIS/COFINS situations written to the fiscal classifications. The first one is cut at 20
// characters as the stored value has always been.
const QString DESC_OUTRAS = QStringLiteral("99 - Outras Operaçõe");
const QString DESC_TRIBUTAVEL = QStringLiteral(
    "01 - OPERAÇÃO TRIBUTÁVEL - BASE DE CÁLCULO = VALOR DA OPERAÇÃO ALÍQUOTA NORMAL(CUMULATIVO/NÃO CUMULATIVO)");

const QString OPCAO_EVENTO = QStringLiteral("14");

// The ICMS code of a product is its origin digit followed by the CST (normal regimes, "060") or
// the CSOSN (simplified regimes, "0500"). A switch keeps the origin digit: substitution with
// earlier retention (CST 60 / CSOSN 500) maps to its counterpart, any other code to the general
// one of the new regime (CSOSN 102 / CST 00). Null, empty and blank codes are left as they are.
void reescreveCst(const QSqlDatabase& db, const QString& deRetencao, const QString& paraRetencao,
                  const QString& paraDemais)
{
    QStringList codigos;
    for (int origem = 0; origem <= 8; ++origem)
        codigos << QString::number(origem) + deRetencao;
    zv::db::Consulta q(db,
        QStringLiteral("UPDATE Produto SET dsSituacaoTributaria = CASE WHEN dsSituacaoTributaria %1 "
                       "THEN SUBSTR(dsSituacaoTributaria, 1, 1) || :retencao "
                       "ELSE SUBSTR(dsSituacaoTributaria, 1, 1) || :demais END "
                       "WHERE dsSituacaoTributaria IS NOT NULL AND TRIM(dsSituacaoTributaria) <> :vazio")
            .arg(zv::db::marcasIn(QStringLiteral("r"), codigos.size())));
    q.paramLista(QStringLiteral("r"), codigos);
    q.executa({{"retencao", paraRetencao}, {"demais", paraDemais}, {"vazio", QStringLiteral("")}});
}

void zeraMva(const QSqlDatabase& db)
{
    zv::db::executa(db, QStringLiteral("UPDATE Produto SET MVAST = :zero"), {{"zero", 0.0}});
}

void descreveClFiscal(const QSqlDatabase& db, const QString& descricao)
{
    zv::db::executa(db, QStringLiteral("UPDATE ClFiscal SET dsPIS = :LEIPIS, dsCOFINS = :LEICOFINS"),
                    {{"LEIPIS", descricao}, {"LEICOFINS", descricao}});
}

// PIS and COFINS rates (percent) and their sum, on every classification or only on the taxed ones.
void taxasClFiscal(const QSqlDatabase& db, double pis, double cofins, double soma, bool soTributadas)
{
    QString sql = QStringLiteral("UPDATE ClFiscal SET vlTaxa = :vlTaxa, nrPIS = :nrPIS, nrCOFINS = :nrCOFINS");
    if (soTributadas)
        sql += QStringLiteral(" WHERE vlTaxa > :semTaxa");
    zv::db::Consulta q(db, sql);
    if (soTributadas)
        q.param(QStringLiteral("semTaxa"), 0.0);
    q.executa({{"vlTaxa", soma}, {"nrPIS", pis}, {"nrCOFINS", cofins}});
}

void registraEvento(const QSqlDatabase& db, const QString& texto, int cdUsuario)
{
    LogEventos::registra(texto, QString(), QString(), zv::Currency(), cdUsuario, OPCAO_EVENTO, QString(), db);
}

// Each block: its statements, its event row, and the message to show after the commit.
QString blocoA(const QSqlDatabase& db, int, int cdUsuario)
{
    reescreveCst(db, QStringLiteral("60"), QStringLiteral("500"), QStringLiteral("102"));
    zeraMva(db);
    descreveClFiscal(db, DESC_OUTRAS);
    taxasClFiscal(db, 0, 0, 0, false);
    registraEvento(db, QStringLiteral("Alteração de Regime Tributário de (Pres. ou Real) p Simp."), cdUsuario);
    return QStringLiteral(
        "Foram alterados os campos Pis e Cofins da tabela de Classificação Fiscal para zero.\n"
        "No cadastro de produtos o campo MVA foi alterado para zero em todos os produtos, inclusive os com "
        "Retenção.\n"
        "E o campo CST, mantendo o dígito de origem, de 060 para 0500, 160 para 1500, 260 para 2500 (assim para "
        "todas as origens), e os demais para a origem seguida de 102 (000 para 0102, 100 para 1102).");
}

QString blocoB(const QSqlDatabase& db, int, int cdUsuario)
{
    reescreveCst(db, QStringLiteral("500"), QStringLiteral("60"), QStringLiteral("00"));
    zeraMva(db);
    descreveClFiscal(db, DESC_TRIBUTAVEL);
    registraEvento(db, QStringLiteral("Alteração de Reg. Trib. de Simp. p (Pres. ou Real)"), cdUsuario);
    return QStringLiteral(
        "Foram alterados para zero no cadastro de produtos o campo MVA de todos os produtos, inclusive os com "
        "Retenção.\n"
        "Também o campo CST, mantendo o dígito de origem, de 0500 para 060, 1500 para 160, 2500 para 260 (assim "
        "para todas as origens), e os demais para a origem seguida de 00 (0102 para 000, 1102 para 100).\n"
        "Foi alterado para zero a alíquota para o crédito do Simples, visto que a empresa não pertence mais a "
        "esta Tributação.");
}

// Rates of a normal regime: from the other normal regime only the taxed classifications change;
// from a simplified one every classification becomes taxable.
void taxasRegimeNormal(const QSqlDatabase& db, bool deOutroNormal, double pis, double cofins, double soma)
{
    if (!deOutroNormal)
        descreveClFiscal(db, DESC_TRIBUTAVEL);
    taxasClFiscal(db, pis, cofins, soma, deOutroNormal);
}

QString blocoC(const QSqlDatabase& db, int v, int cdUsuario)
{
    taxasRegimeNormal(db, v == PRESUMIDO, 1.65, 7.60, 9.25);
    registraEvento(db, QStringLiteral("Alteração de Reg. Trib. de (Simp ou Pres) p Real"), cdUsuario);
    return QStringLiteral(
        "Foi alterado os campos Pis e Cofins da tabela de Classificação Fiscal para 1,65 e 7,60 respectivamente.");
}

QString blocoD(const QSqlDatabase& db, int v, int cdUsuario)
{
    taxasRegimeNormal(db, v == REAL, 0.65, 3.00, 3.65);
    registraEvento(db, QStringLiteral("Alteração de Reg. Trib. de Simp. p Pres."), cdUsuario);
    return QStringLiteral(
        "Foi alterado os campos Pis e Cofins da tabela de Classificação Fiscal para 0,65 e 3,00 respectivamente.");
}

QString blocoE(const QSqlDatabase& db, int, int cdUsuario)
{
    descreveClFiscal(db, DESC_OUTRAS);
    taxasClFiscal(db, 0, 0, 0, false);
    registraEvento(db, QStringLiteral("Alteração de Reg. Trib. de Simp. p Pres."), cdUsuario);
    return QStringLiteral(
        "Foi alterado os campos Pis e Cofins da tabela de Classificação Fiscal para 0,00 e 0,00 respectivamente.");
}

} // namespace

int itemDaLetra(const QString& letra)
{
    for (int i = 0; i < int(REGIMES.size()); ++i)
        if (letra == QLatin1String(REGIMES[i].letra))
            return i;
    return PRESUMIDO;
}

QString letraDoItem(int item)
{
    return valido(item) ? QString::fromLatin1(REGIMES[item].letra) : QString();
}

QString legendaDoItem(int item)
{
    return valido(item) ? QString::fromUtf8(REGIMES[item].legenda) : QString();
}

void zeraEstoqueConsumo(const QSqlDatabase& db)
{
    zv::db::Transacao t(db);
    // The rows in code order first, as every writer of stock takes them.
    zv::dominio::travaProdutosOnde(db, QStringLiteral("dsTIPO_ITEM = :consumo"), {{QStringLiteral("consumo"), QStringLiteral("07")}});
    zv::db::executa(db,
                    QStringLiteral("UPDATE Produto SET nrQtdReal = :zeroReal, nrQtdContab = :zeroContab "
                                   "WHERE dsTIPO_ITEM = :consumo"),
                    {{"zeroReal", 0.0}, {"zeroContab", 0.0}, {"consumo", QStringLiteral("07")}});
    t.confirma();
}

QList<QChar> blocos(int v, int t)
{
    QList<QChar> r;
    if (!valido(v) || !valido(t) || v == t)
        return r;
    if (t == SIMPLES)
        r << QLatin1Char('A');
    if (v == SIMPLES)
        r << QLatin1Char('B');
    if (t == REAL)
        r << QLatin1Char('C');
    if (t == PRESUMIDO)
        r << QLatin1Char('D');
    if (t == EXCESSO)
        r << QLatin1Char('E');
    return r;
}

QStringList aplicaTroca(const QSqlDatabase& db, int v, int t, const QString& cdUsuario)
{
    const QList<QChar> lista = blocos(v, t);
    if (lista.isEmpty())
        return {};
    const int usuario = cdUsuario.trimmed().toInt();
    // Joins the save's transaction: the blocks, their events and the customers' flag are kept or
    // undone together with the configuration row.
    zv::db::Transacao tr(db);
    QStringList mensagens;
    for (QChar b : lista) {
        switch (b.toLatin1()) {
        case 'A': mensagens << blocoA(db, v, usuario); break;
        case 'B': mensagens << blocoB(db, v, usuario); break;
        case 'C': mensagens << blocoC(db, v, usuario); break;
        case 'D': mensagens << blocoD(db, v, usuario); break;
        case 'E': mensagens << blocoE(db, v, usuario); break;
        }
    }
    TDAOPessoa::retiraIsencaoClientes(db);
    tr.confirma();
    return mensagens;
}

QString PegaRamoAtividade(const QSqlDatabase& db)
{
    return LeValorConfiguracao(db, QStringLiteral("Campo_8")).toString();
}

void BloqueiaAlteracaoEstoque(const QSqlDatabase& db)
{
    zv::configuracao::gravaColuna(db, QStringLiteral("Campo_10"), QStringLiteral("N"));
}

} // namespace zv::admin::regime
