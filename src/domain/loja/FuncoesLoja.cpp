/*
 * Answers small questions about persons, products, quotes and launches, most of them with a single
 * value read through zv::db::escalar on the connection conexaoLoja gives. The functions keep no
 * state between calls and need no order among themselves. Product codes that arrive as text are
 * first turned into integers, so a malformed one is settled without a query. Two functions write,
 * and both run a TDAOProduto step inside a transaction and log a failed save instead of passing it
 * on; the turn look-up logs its failures too. The installed-program check is the one that uses a
 * separate connection.
 */
#include "domain/loja/FuncoesLoja.h"

#include "frame/data/Conexoes.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/session/EstadoLogin.h"
#include "domain/produtos/DAOProduto.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/core/Currency.h"
#include "platform/core/Erro.h"
#include "platform/db/Conexao.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/db/Transacao.h"

#include <optional>

namespace {

// Asked anew at each use, not kept in a static: the answer depends on the calling thread, and Qt
// allows a database connection to be used only from the thread that created it.
QSqlDatabase conexaoLoja() { return ConexaoAtual(); }

// A product code typed as text, as the integer the column holds.
std::optional<qint64> codigoProdutoDigitado(const QString& texto)
{
    bool ok = false;
    // The whole text must be a number once trimmed: " 12 " gives 12, while "12a" and an empty text
    // give nullopt.
    const qint64 codigo = texto.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(codigo) : std::nullopt;
}

} // namespace

bool ExisteOrcamentoComObjeto()
{
    return zv::db::escalar(conexaoLoja(), QStringLiteral("SELECT COUNT(1) AS tot FROM Orcamento WHERE nrObjeto > 0")).toLongLong() > 0;
}

// A person that does not exist, or has no Ser, reads as an empty text and so answers false, the
// same as a person of another kind.
bool EhPessoaFisica(int cdPessoa)
{
    return zv::db::escalar(conexaoLoja(), QStringLiteral("SELECT Ser FROM Pessoa WHERE cdPessoa = :cdPessoa"),
                           {{"cdPessoa", cdPessoa}})
               .toString()
        == QLatin1String("F");
}

QString NomeProduto(const QString& cdProduto)
{
    const auto codigo = codigoProdutoDigitado(cdProduto);
    if (!codigo)
        return {};
    return texto(zv::db::escalar(conexaoLoja(), QStringLiteral("SELECT nmProduto FROM Produto WHERE cdProduto = :cdProduto"),
                                 {{"cdProduto", *codigo}}));
}

bool UnidadeInteira(const QString& cdProduto)
{
    // Has to come before the conversion, which also fails on an empty text but leads to the
    // opposite answer: "" gives false, "abc" gives true.
    if (cdProduto.isEmpty())
        return false;
    const auto codigo = codigoProdutoDigitado(cdProduto);
    if (!codigo)
        return true; // no such product, so no unit row
    // The inner join yields nothing both when the product is missing and when its dsUnidade
    // matches no Unidade row, so the two cases share the answer for a NULL flag.
    const QVariant fracionado = zv::db::escalar(
        conexaoLoja(),
        QStringLiteral("SELECT U.fracionado FROM Unidade U INNER JOIN Produto P ON P.dsUnidade = U.dsUnidade "
                       "WHERE P.cdProduto = :cdProduto"),
        {{"cdProduto", *codigo}});
    // The unit's flag marks whole-unit units ("Inteiro" stores 1); no unit row counts as whole.
    return fracionado.isNull() || fracionado.toInt() != 0;
}

QString NumeroSerieObjetoOrcamento(int nrOrcamento)
{
    return texto(zv::db::escalar(conexaoLoja(),
                                 QStringLiteral("SELECT O.dsNumSeriePlaca FROM Objeto O INNER JOIN Orcamento R "
                                                "ON R.nrObjeto = O.nrObjeto WHERE R.nrOrcamento = :nrOrcamento"),
                                 {{"nrOrcamento", nrOrcamento}}));
}

// A person's row may be in either table and the caller need not know which: UNION asks both at
// once. The code is bound under two names, one for each place it appears.
QString ApelidoPessoa(int cdPessoa)
{
    return texto(zv::db::escalar(conexaoLoja(),
                                 QStringLiteral("SELECT nmContato AS Apelido FROM P_Juridica WHERE cdPessoa = :cdPessoa1 "
                                                "UNION SELECT dsNaturalidade AS Apelido FROM P_Fisica WHERE cdPessoa = :cdPessoa"),
                                 {{"cdPessoa1", cdPessoa}, {"cdPessoa", cdPessoa}}));
}

QString TurnoAtualOperador(const QString& operador, const QDate& data)
{
    bool ok = false;
    const int cdOperador = operador.trimmed().toInt(&ok);
    if (!ok)
        return {};
    try {
        // The whole day: a cash date stored with a time (SQLite keeps one) still belongs to it.
        zv::db::Consulta q(conexaoLoja(), QStringLiteral("SELECT cdTurno FROM AbreCupom WHERE cdPessoa = :OPERADOR "
                                                     "AND dtCaixa >= :DATA AND dtCaixa < :DIASEGUINTE ORDER BY cdTurno"));
        q.executa({{"OPERADOR", cdOperador}, {"DATA", data}, {"DIASEGUINTE", data.addDays(1)}});
        // Stands when the loop finds no row. Otherwise each row overwrites the one before, and the
        // ascending order makes the last turn win: rows 1, 2, 3 leave "3".
        QString turno = QStringLiteral("1");
        while (q.proxima())
            turno = q.valor(0).toString();
        return turno;
    } catch (const std::exception& e) {
        // The empty text keeps a failed look-up distinct from a day without openings, which
        // answers "1".
        RegistraErro(QStringLiteral("Funcoes.TurnoAtualOperador"), zv::detalheDe(e));
        return {};
    }
}

void AtualizaPromocoes(const QDate& data)
{
    try {
        // Opened inside the try so that a failure to start the transaction is logged as well. The
        // step receives t itself and works within it; an exception skips confirma, and nothing is
        // kept.
        zv::db::Transacao t(conexaoLoja());
        TDAOProduto::AtualizaPromocoesDoDia(t, data);
        t.confirma();
    } catch (const std::exception& e) {
        // The login must go on; the failure is kept in the error log instead of vanishing.
        RegistraErro(QStringLiteral("Funcoes.AtualizaPromocoes"), zv::detalheDe(e));
    }
}

bool PossuiNotaNoMes(int cdPessoa)
{
    // The server's clock decides the month, so a workstation with a wrong date gets the same
    // answer as the others.
    const QDate hoje = zv::db::Relogio::agoraServidor(conexaoLoja()).date();
    const QDate primeiro(hoje.year(), hoje.month(), 1);
    // Whole days: up to the first day of the next month, not included, so a date stored with a
    // time (SQLite keeps one) on the month's last day still counts, as on PostgreSQL.
    const QDate seguinte = primeiro.addMonths(1);
    // The two launch types are dated by different columns: 'C' by dtEmissao, 'D' by
    // Dt_Efefiva_E_S. Both use the same month, bound once for each. For a day in December the
    // range runs from 1 December up to 1 January of the next year, excluded. Only the presence of
    // a row matters, so the query stops at the first and isValid() gives the answer.
    return zv::db::escalar(conexaoLoja(),
                           QStringLiteral("SELECT 1 FROM Lancto L INNER JOIN TpLancto T ON T.cdTipo = L.cdTipo "
                                          "WHERE L.dsModelo IN ('55', '65') AND L.cdPessoa = :cdpessoa "
                                          "AND ((T.dsStatus = 'C' AND L.dtEmissao >= :DT1 AND L.dtEmissao < :DT2) "
                                          "OR (T.dsStatus = 'D' AND L.Dt_Efefiva_E_S >= :DT3 AND L.Dt_Efefiva_E_S < :DT4)) "
                                          "LIMIT 1"),
                           {{"cdpessoa", cdPessoa}, {"DT1", primeiro}, {"DT2", seguinte}, {"DT3", primeiro}, {"DT4", seguinte}})
        .isValid();
}

// A product whose cdPessoa_1 matches no person yields no row, just like a product that does not
// exist; the caller cannot tell them apart.
QString NomeFabricante(int cdProduto)
{
    return texto(zv::db::escalar(conexaoLoja(),
                                 QStringLiteral("SELECT pe.nmPessoa AS fabricante FROM Produto p INNER JOIN Pessoa pe "
                                                "ON p.cdPessoa_1 = pe.cdPessoa WHERE p.cdProduto = :cdproduto"),
                                 {{"cdproduto", cdProduto}}));
}

QString NomePessoa(int cdPessoa)
{
    return texto(zv::db::escalar(conexaoLoja(), QStringLiteral("SELECT p.nmPessoa AS nome FROM Pessoa p WHERE p.cdPessoa = :codigoPessoa"),
                                 {{"codigoPessoa", cdPessoa}}));
}

bool ProgramaInstalado(const QString& stringConexao)
{
    return zv::db::comConexaoAvulsa(
        QStringLiteral("VerificaProgramaInstalado"), zv::db::ParametrosConexao::deTexto(stringConexao),
        [](const QSqlDatabase& db) {
            // A valid result means the row exists; its value is not looked at, as the condition
            // already fixes it.
            return zv::db::escalar(db, QStringLiteral("SELECT cdSistema FROM ProgramasQuillon WHERE cdSistema = 13")).isValid();
        });
}

double AtualizaCustoIngredientes(int cdProduto, const QString& unidade, int modo, double precoAnterior, double divisor,
                                 double fator)
{
    // An empty setting turns the calculation off. That test is needed apart from the comparison:
    // with both the setting and the company name empty, the two would be equal and the calculation
    // would run.
    const QString empresa = LeIniQuillon(QStringLiteral("CUSTOINGREDIENTES"), QStringLiteral("EMPRESA")).trimmed().toUpper();
    if (modo != 1 || empresa.isEmpty() || EstadoLogin().Configuracao(QStringLiteral("nmEmpresa")).toString().toUpper() != empresa)
        return 0;

    const double custo = zv::db::escalar(conexaoLoja(),
                                         QStringLiteral("SELECT SUM(F.nrQtd * I.nrCustoAquisicao) AS custoIngredientes "
                                                        "FROM Produto P INNER JOIN Formula F ON F.cdProduto = P.cdProduto "
                                                        "INNER JOIN Produto I ON I.cdProduto = F.cdProdFormula "
                                                        "WHERE P.cdProduto = :cdproduto"),
                                         {{"cdproduto", cdProduto}})
                             .toDouble();
    double resultado = custo;
    // A cost of 12 with fator 1 and divisor 8 gives 1.5. The zero divisor is refused before the
    // division and outside the try below, so this error reaches the caller, unlike a failed save.
    if (unidade != QLatin1String("UND")) {
        if (divisor == 0)
            throw zv::Erro(QStringLiteral("O divisor da unidade do produto %1 é zero: o custo dos ingredientes não pode ser calculado.")
                               .arg(cdProduto));
        resultado = custo * fator / divisor;
    }
    resultado = zv::arredondaFormatado(resultado, 4);

    // Compares the rounded result with the unrounded sum, so rounding alone can cause a save. For
    // "UND", a cost of 3.5 stays equal and writes nothing, while 3.33333 becomes 3.3333 and is
    // saved, as 3.33, since the stored price takes two decimals.
    if (resultado != custo) {
        try {
            zv::db::Transacao t(conexaoLoja());
            TDAOProduto::GravaPrecoCompra(t, cdProduto, zv::arredondaFormatado(resultado, 2),
                                          zv::arredondaFormatado(precoAnterior, 2));
            t.confirma();
        } catch (const std::exception& e) {
            RegistraErro(QStringLiteral("Funcoes.AtualizaCustoIngredientes"), zv::detalheDe(e));
        }
    }
    // Returned with four decimals whether or not anything was saved, also after a failed save; a
    // non-zero answer does not prove that the stored price changed.
    return resultado;
}
