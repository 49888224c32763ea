/*
 * Turns the texts of the price page into numbers, works out margins and markups from them and
 * stores the results, next to the maintenance password check and two bulk corrections. For one
 * product calculaMarkups comes first, and its result goes into gravaCustos together with the same
 * CustosTela. Numbers are parsed by valor, which throws on bad text, so no wrong figure is
 * replaced by zero. The writes are done by TDAOProduto inside a Transacao confirmed at the end.
 */
#include "products/tela/CustosMassa.h"
#include "products/comum/NumeroTela.h"

#include "frame/data/FuncoesArquivo.h"
#include "frame/data/SenhaUsuario.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"
#include "domain/produtos/DAOProduto.h"

namespace zv::cadprodutos {

namespace {

const QString SecaoSeguranca = QStringLiteral("Seguranca");
const QString ChaveSenha = QStringLiteral("SenhaManutencao");
// Hash of the default maintenance word (seven capital letters).
const char* const HashSenhaPadrao =
    "$argon2id$v=19$m=65536,t=2,p=1$KnaQSEZWb5KmZAacObnMjQ$ZIBJogSaAx0pYAzvw+lY5R4AlOyURJoBqxx2unWNnMo";

// A shown value as a number; a text that is not one stops the work.
double valor(const QString& texto, const char* campo)
{
    bool ok = false;
    const double v = numero(texto, &ok);
    if (!ok)
        throw zv::Erro(QStringLiteral("Valor inválido em %1: \"%2\".").arg(QLatin1String(campo), texto));
    return v;
}

QString markup(double preco, double aquisicao, double icms, double outros, double fixo, bool simples, const char* campo)
{
    // Zero is refused because the price is the divisor below.
    if (preco == 0)
        throw zv::Erro(QStringLiteral("Preço zerado: o markup (%1) não pode ser calculado.").arg(QLatin1String(campo)));
    // With price 10, acquisition 6, ICMS 1.80, other taxes 0.90 and fixed cost 0.50, 0.80 remains
    // and the markup is 8%; under the simplified regime the ICMS stays in and it is 26%. Costs
    // above the price give a negative markup.
    return f2((preco - aquisicao - (simples ? 0 : icms) - outros - fixo) * 100 / preco);
}

} // namespace

bool confereSenhaManutencao(const QString& digitada, bool semCaixa)
{
    if (digitada.isEmpty())
        return false;
    QString hash = LeIniQuillon(SecaoSeguranca, ChaveSenha).trimmed();
    if (hash.isEmpty()) {
        hash = QString::fromLatin1(HashSenhaPadrao);
        GravaIniQuillon(SecaoSeguranca, ChaveSenha, hash);
    }
    // The whole typed text: a longer one never passes on its first characters.
    const QString texto = semCaixa ? digitada.toUpper() : digitada;
    return SenhaUsuario::ehHash(hash) && SenhaUsuario::confere(texto, hash);
}

void corrigePrecosZerados(const QSqlDatabase& db)
{
    zv::db::Transacao t(db);
    TDAOProduto::CorrigePrecosZerados(t);
    t.confirma();
}

MarkupsTela calculaMarkups(const CustosTela& c, bool simples)
{
    MarkupsTela m;
    // The margin in R$ is a percentage of the final cost: 20,00 at 25% gives 5,000.
    m.LblMargem = f3(valor(c.LblCustoFinal, "LblCustoFinal") * valor(c.EdtMargem, "EdtMargem") / 100);
    m.LblMargem_A = f3(valor(c.LblCustoFinal_A, "LblCustoFinal_A") * valor(c.EdtMargem_A, "EdtMargem_A") / 100);
    const double aquisicao = valor(c.LblAquisicao, "LblAquisicao");
    m.EdtMarkup = markup(valor(c.preco, "preço de varejo"), aquisicao, valor(c.LblIcmsC02, "LblIcmsC02"),
                         valor(c.LblOutrosImpostos, "LblOutrosImpostos"), valor(c.LblCustoFixo, "LblCustoFixo"), simples,
                         "varejo");
    m.EdtMarkup_A = markup(valor(c.precoAtacado, "preço de atacado"), aquisicao, valor(c.LblIcmsC02_A, "LblIcmsC02_A"),
                           valor(c.LblOutrosImpostos_A, "LblOutrosImpostos_A"), valor(c.LblCustoFixo_A, "LblCustoFixo_A"),
                           simples, "atacado");
    return m;
}

void gravaCustos(const QSqlDatabase& db, int codigo, const CustosTela& c, const MarkupsTela& m)
{
    // All texts are converted before the transaction opens, so a bad one throws with nothing
    // written. The markups are read back from their shown texts and are therefore stored as
    // rounded by f2.
    TLinhaProduto p;
    p.cdProduto = codigo;
    p.nrCustofinal_v = valor(c.LblCustoFinal, "LblCustoFinal");
    p.nrCustofinal_a = valor(c.LblCustoFinal_A, "LblCustoFinal_A");
    p.nrCustoAquisicao = valor(c.LblAquisicao, "LblAquisicao");
    p.nrMarkup_A = valor(m.EdtMarkup_A, "EdtMarkup_A");
    p.nrMarkup_V = valor(m.EdtMarkup, "EdtMarkup");
    // The percentages typed on the page are stored, not the R$ amounts in MarkupsTela.
    p.nrMargem = valor(c.EdtMargem, "EdtMargem");
    p.nrMargemAtacado = valor(c.EdtMargem_A, "EdtMargem_A");
    zv::db::Transacao t(db);
    TDAOProduto::GravaCustos(t, p);
    t.confirma();
}

void colaMvaDoEstado(const QSqlDatabase& db, int codigo, const QString& uf)
{
    zv::db::Transacao t(db);
    TDAOProduto::AplicaMvaDoEstado(t, codigo, uf);
    t.confirma();
}

} // namespace zv::cadprodutos
