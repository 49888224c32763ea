#include "frame/data/FuncoesBanco.h"

#include "frame/data/Conexoes.h"
#include "frame/session/Configuracao.h"
#include "frame/session/EstadoLogin.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/core/Currency.h"
#include "platform/core/Erro.h"
#include "platform/db/Conexao.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/db/Transacao.h"
#include "platform/report/Mascara.h"
#include "platform/ui/Mensagens.h"

namespace {

QSqlDatabase conexao() { return ConexaoAtual(); }

QString configuracao(const char* coluna) { return EstadoLogin().Configuracao(QString::fromLatin1(coluna)).toString(); }

// A product code typed as text, as the integer the column holds.
std::optional<qint64> codigoProduto(const QString& texto)
{
    bool ok = false;
    const qint64 codigo = texto.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(codigo) : std::nullopt;
}

} // namespace

QString CabecalhoCupom()
{
    const QString documento = configuracao("dsCGC");
    const QString documentoFormatado = documento.size() == 14
        ? zv::rel::formata(documento, QStringLiteral("99.999.999/9999-99;0; "))
        : zv::rel::formata(documento.left(11), QStringLiteral("999.999.999-99;0; "));
    const QChar fim(10);
    return Centraliza(40, configuracao("dsRazaoSocial")) + fim
        + Centraliza(40, QStringLiteral("CNPJ-") + documentoFormatado) + fim
        + Centraliza(40, QStringLiteral("I.E-") + configuracao("dsInscricao") + QStringLiteral("     Insc. Municipal: ")
                             + configuracao("IEMunicipal"))
        + fim
        + configuracao("dsLogradouro") + QStringLiteral(", ") + configuracao("dsNumero") + QStringLiteral(", ")
        + configuracao("dsBairro") + fim
        + Centraliza(40, configuracao("dsCidade") + QStringLiteral("-") + configuracao("dsUf") + QStringLiteral(" Fone: ")
                             + configuracao("dstelefone"))
        + fim;
}

QString TextoSuprimentoSangria(const QString& tipo, const QString& operador, const QString& motivo,
                               const QString& valor, const QString& data)
{
    const QString regua(39, QLatin1Char('-'));
    const QString vazia = QStringLiteral(" ");
    QStringList linhas{regua, QStringLiteral("          SUPRIMENTO / SANGRIA         "), regua, vazia,
                       QStringLiteral("TIPO......: ") + tipo, QStringLiteral("OPERADOR..: ") + operador,
                       QStringLiteral("MOTIVO....: ") + motivo.left(26)};
    for (int inicio = 26; inicio < 104; inicio += 26) {
        const QString pedaco = motivo.mid(inicio, 26);
        if (!pedaco.isEmpty())
            linhas << QString(12, QLatin1Char(' ')) + pedaco;
    }
    linhas << QStringLiteral("VALOR.....: ") + valor << QStringLiteral("DATA......: ") + data << vazia << vazia
           << QStringLiteral("    _______________________________    ")
           << QStringLiteral("               Assinatura              ") << vazia << vazia << regua;
    for (int i = 0; i < 6; ++i)
        linhas << vazia;
    QString r;
    for (const QString& l : std::as_const(linhas))
        r += l + QStringLiteral("\r\n");
    return r;
}

QString DataServidor()
{
    return zv::db::Relogio::agoraServidor(conexao()).date().toString(QStringLiteral("dd/MM/yyyy"));
}

bool ExisteOrcamentoComObjeto()
{
    return zv::db::escalar(conexao(), QStringLiteral("SELECT COUNT(1) AS tot FROM Orcamento WHERE nrObjeto > 0")).toLongLong() > 0;
}

QString NomeEmpresa()
{
    return texto(LeValorConfiguracao(conexao(), QStringLiteral("nmEmpresa")));
}

bool EhLivraria()
{
    return LeValorConfiguracao(conexao(), QStringLiteral("livraria")).toInt() != 0;
}

bool EhPessoaFisica(int cdPessoa)
{
    return zv::db::escalar(conexao(), QStringLiteral("SELECT Ser FROM Pessoa WHERE cdPessoa = :cdPessoa"),
                           {{"cdPessoa", cdPessoa}})
               .toString()
        == QLatin1String("F");
}

QString NomeProduto(const QString& cdProduto)
{
    const auto codigo = codigoProduto(cdProduto);
    if (!codigo)
        return {};
    return texto(zv::db::escalar(conexao(), QStringLiteral("SELECT nmProduto FROM Produto WHERE cdProduto = :cdProduto"),
                                 {{"cdProduto", *codigo}}));
}

bool UnidadeInteira(const QString& cdProduto)
{
    if (cdProduto.isEmpty())
        return false;
    const auto codigo = codigoProduto(cdProduto);
    if (!codigo)
        return true; // no such product, so no unit row
    const QVariant fracionado = zv::db::escalar(
        conexao(),
        QStringLiteral("SELECT U.fracionado FROM Unidade U INNER JOIN Produto P ON P.dsUnidade = U.dsUnidade "
                       "WHERE P.cdProduto = :cdProduto"),
        {{"cdProduto", *codigo}});
    // The unit's flag marks whole-unit units ("Inteiro" stores 1); no unit row counts as whole.
    return fracionado.isNull() || fracionado.toInt() != 0;
}

QString NumeroSerieObjetoOrcamento(int nrOrcamento)
{
    return texto(zv::db::escalar(conexao(),
                                 QStringLiteral("SELECT O.dsNumSeriePlaca FROM Objeto O INNER JOIN Orcamento R "
                                                "ON R.nrObjeto = O.nrObjeto WHERE R.nrOrcamento = :nrOrcamento"),
                                 {{"nrOrcamento", nrOrcamento}}));
}

QString ApelidoPessoa(int cdPessoa)
{
    return texto(zv::db::escalar(conexao(),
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
        zv::db::Consulta q(conexao(), QStringLiteral("SELECT cdTurno FROM AbreCupom WHERE cdPessoa = :OPERADOR "
                                                     "AND dtCaixa >= :DATA AND dtCaixa < :DIASEGUINTE ORDER BY cdTurno"));
        q.executa({{"OPERADOR", cdOperador}, {"DATA", data}, {"DIASEGUINTE", data.addDays(1)}});
        QString turno = QStringLiteral("1");
        while (q.proxima())
            turno = q.valor(0).toString();
        return turno;
    } catch (const std::exception& e) {
        RegistraErro(QStringLiteral("Funcoes.TurnoAtualOperador"), zv::detalheDe(e));
        return {};
    }
}

void AtualizaPromocoes(const QDate& data)
{
    try {
        zv::db::Transacao t(conexao());
        // Started by the end of the day (a start stored with a time, as SQLite keeps one, counts).
        zv::db::executa(conexao(),
                        QStringLiteral("UPDATE ItePromocao SET dsPromocao = 'S' WHERE dtInicio < :AMANHA AND dtFim >= :HOJE "
                                       "AND dsPromocao = 'N'"),
                        {{"AMANHA", data.addDays(1)}, {"HOJE", data}});
        zv::db::executa(conexao(),
                        QStringLiteral("UPDATE ItePromocao SET dsPromocao = 'N', dtInicio = NULL, dtFim = NULL, vlPreco = 0, "
                                       "vlAtacado = 0 WHERE dtFim < :HOJE"),
                        {{"HOJE", data}});
        t.confirma();
    } catch (const std::exception& e) {
        // The login must go on; the failure is kept in the error log instead of vanishing.
        RegistraErro(QStringLiteral("Funcoes.AtualizaPromocoes"), zv::detalheDe(e));
    }
}

bool PossuiNotaNoMes(int cdPessoa)
{
    const QDate hoje = zv::db::Relogio::agoraServidor(conexao()).date();
    const QDate primeiro(hoje.year(), hoje.month(), 1);
    // Whole days: up to the first day of the next month, not included, so a date stored with a
    // time (SQLite keeps one) on the month's last day still counts, as on PostgreSQL.
    const QDate seguinte = primeiro.addMonths(1);
    return zv::db::escalar(conexao(),
                           QStringLiteral("SELECT 1 FROM Lancto L INNER JOIN TpLancto T ON T.cdTipo = L.cdTipo "
                                          "WHERE L.dsModelo IN ('55', '65') AND L.cdPessoa = :cdpessoa "
                                          "AND ((T.dsStatus = 'C' AND L.dtEmissao >= :DT1 AND L.dtEmissao < :DT2) "
                                          "OR (T.dsStatus = 'D' AND L.Dt_Efefiva_E_S >= :DT3 AND L.Dt_Efefiva_E_S < :DT4)) "
                                          "LIMIT 1"),
                           {{"cdpessoa", cdPessoa}, {"DT1", primeiro}, {"DT2", seguinte}, {"DT3", primeiro}, {"DT4", seguinte}})
        .isValid();
}

QString NomeFabricante(int cdProduto)
{
    return texto(zv::db::escalar(conexao(),
                                 QStringLiteral("SELECT pe.nmPessoa AS fabricante FROM Produto p INNER JOIN Pessoa pe "
                                                "ON p.cdPessoa_1 = pe.cdPessoa WHERE p.cdProduto = :cdproduto"),
                                 {{"cdproduto", cdProduto}}));
}

QString NomePessoa(int cdPessoa)
{
    return texto(zv::db::escalar(conexao(), QStringLiteral("SELECT p.nmPessoa AS nome FROM Pessoa p WHERE p.cdPessoa = :codigoPessoa"),
                                 {{"codigoPessoa", cdPessoa}}));
}

bool VerificaProgramaInstalado(const QString& stringConexao)
{
    const bool instalado = zv::db::comConexaoAvulsa(
        QStringLiteral("VerificaProgramaInstalado"), zv::db::ParametrosConexao::deTexto(stringConexao),
        [](const QSqlDatabase& db) {
            return zv::db::escalar(db, QStringLiteral("SELECT cdSistema FROM ProgramasQuillon WHERE cdSistema = 13")).isValid();
        });
    if (instalado)
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso,
                               QStringLiteral("Para ter acesso a essa funcionalidade, execute o software Tessaro."),
                               QStringLiteral("Atenção"));
    return instalado;
}

double AtualizaCustoIngredientes(int cdProduto, const QString& unidade, int modo, double precoAnterior, double divisor,
                                 double fator)
{
    const QString empresa = LeIniQuillon(QStringLiteral("CUSTOINGREDIENTES"), QStringLiteral("EMPRESA")).trimmed().toUpper();
    if (modo != 1 || empresa.isEmpty() || configuracao("nmEmpresa").toUpper() != empresa)
        return 0;

    const double custo = zv::db::escalar(conexao(),
                                         QStringLiteral("SELECT SUM(F.nrQtd * I.nrCustoAquisicao) AS custoIngredientes "
                                                        "FROM Produto P INNER JOIN Formula F ON F.cdProduto = P.cdProduto "
                                                        "INNER JOIN Produto I ON I.cdProduto = F.cdProdFormula "
                                                        "WHERE P.cdProduto = :cdproduto"),
                                         {{"cdproduto", cdProduto}})
                             .toDouble();
    double resultado = custo;
    if (unidade != QLatin1String("UND")) {
        if (divisor == 0)
            throw zv::Erro(QStringLiteral("O divisor da unidade do produto %1 é zero: o custo dos ingredientes não pode ser calculado.")
                               .arg(cdProduto));
        resultado = custo * fator / divisor;
    }
    resultado = zv::arredondaFormatado(resultado, 4);

    if (resultado != custo) {
        try {
            zv::db::Transacao t(conexao());
            zv::db::executa(conexao(),
                            QStringLiteral("UPDATE Produto SET vlCompra_Antes = :precoCompra, vlCompra = :valor WHERE cdProduto = :CODIGO"),
                            {{"precoCompra", zv::arredondaFormatado(precoAnterior, 2)},
                             {"valor", zv::arredondaFormatado(resultado, 2)},
                             {"CODIGO", cdProduto}});
            t.confirma();
        } catch (const std::exception& e) {
            RegistraErro(QStringLiteral("Funcoes.AtualizaCustoIngredientes"), zv::detalheDe(e));
        }
    }
    return resultado;
}
