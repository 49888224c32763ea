#include "products/tela/CustosMassa.h"
#include "products/tela/NumeroTela.h"

#include "frame/data/FuncoesArquivo.h"
#include "frame/data/SenhaUsuario.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"
#include "domain/produtos/TravaProdutos.h"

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
    if (preco == 0)
        throw zv::Erro(QStringLiteral("Preço zerado: o markup (%1) não pode ser calculado.").arg(QLatin1String(campo)));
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
    // The rows in code order first, as every writer of cost takes them.
    zv::dominio::travaProdutosOnde(db, QStringLiteral("vlCompra <= 0 OR vlAtacado <= 0"));
    zv::db::executa(db, QStringLiteral("UPDATE Produto SET vlCompra = :compra WHERE vlCompra <= 0"), {{"compra", 0.10}});
    zv::db::executa(db, QStringLiteral("UPDATE Produto SET vlAtacado = vlPreco, vlAtacadoNovo = vlPreco WHERE vlAtacado <= 0"));
    t.confirma();
}

MarkupsTela calculaMarkups(const CustosTela& c, bool simples)
{
    MarkupsTela m;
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
    const double finalVarejo = valor(c.LblCustoFinal, "LblCustoFinal");
    const double finalAtacado = valor(c.LblCustoFinal_A, "LblCustoFinal_A");
    zv::db::executa(db,
                    QStringLiteral("UPDATE Produto SET nrCustofinal_v = :nrCustofinal_v, nrCustofinal_a = :nrCustofinal_a, "
                                   "nrCustoAquisicao = :nrCustoAquisicao, nrMarkup_A = :MARKUP_A, nrMarkup_V = :MARKUP_V, "
                                   "nrMargem = :nrMargem, nrMargemAtacado = :nrMargemAtacado, "
                                   "nrCustofinal_a_antes = :nrCustofinal_a_antes, nrCustofinal_v_antes = :nrCustofinal_v_antes "
                                   "WHERE cdProduto = :CODIGO"),
                    {{"nrCustofinal_v", finalVarejo},
                     {"nrCustofinal_a", finalAtacado},
                     {"nrCustoAquisicao", valor(c.LblAquisicao, "LblAquisicao")},
                     {"MARKUP_A", valor(m.EdtMarkup_A, "EdtMarkup_A")},
                     {"MARKUP_V", valor(m.EdtMarkup, "EdtMarkup")},
                     {"nrMargem", valor(c.EdtMargem, "EdtMargem")},
                     {"nrMargemAtacado", valor(c.EdtMargem_A, "EdtMargem_A")},
                     {"nrCustofinal_a_antes", finalAtacado},
                     {"nrCustofinal_v_antes", finalVarejo},
                     {"CODIGO", codigo}});
}

void colaMvaDoEstado(const QSqlDatabase& db, int codigo, const QString& uf)
{
    const QVariant mva = zv::db::escalar(db, QStringLiteral("SELECT nrMVA FROM Estado WHERE dsUF = :UF"), {{"UF", uf}});
    zv::db::executa(db,
                    QStringLiteral("UPDATE Produto SET MVASTRET = :MVASTRET WHERE cdProduto = :CODIGO AND "
                                   "dsSituacaoTributaria IN ('060', '0500')"),
                    {{"MVASTRET", mva.isValid() && !mva.isNull() ? QVariant(mva.toDouble()) : QVariant(QMetaType(QMetaType::Double))},
                     {"CODIGO", codigo}});
}

} // namespace zv::cadprodutos
