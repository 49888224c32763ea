/*
 * Lays out the receipt header and the supply/withdrawal slip as plain strings, and answers short
 * questions about the server's day and the configuration. CabecalhoCupom takes its fields from the
 * configuration held by EstadoLogin, while NomeEmpresa and EhLivraria go through
 * LeValorConfiguracao with the calling thread's connection. Nothing is printed here: both texts
 * are returned to the caller, with different line ends.
 */
#include "frame/data/FuncoesBanco.h"

#include "frame/data/Conexoes.h"
#include "frame/session/Configuracao.h"
#include "frame/session/EstadoLogin.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/db/Relogio.h"
#include "platform/text/CpfCnpj.h"

namespace {

QSqlDatabase conexao() { return ConexaoAtual(); }

// A null value becomes an empty text, so the header still has its five lines.
QString configuracao(const char* coluna) { return EstadoLogin().Configuracao(QString::fromLatin1(coluna)).toString(); }

} // namespace

QString CabecalhoCupom()
{
    // A CNPJ (letters kept) in its mask; any other number as a CPF of its first eleven characters.
    const QString documento = zv::documento::caracteres(configuracao("dsCGC"));
    const QString documentoFormatado = documento.size() == 14 ? zv::documento::formataCnpj(documento)
                                                              : zv::documento::formataCpf(documento.left(11));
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
    // The first 26 characters stand beside the label; the passes start at 26, 52 and 78. A reason
    // of 60 characters gives pieces of 26, 26 and 8, and the last pass adds no line. The 12-space
    // indent equals the label's width, so a full line takes 38 of the 39 columns.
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
    // as_const keeps the loop from detaching the list.
    for (const QString& l : std::as_const(linhas))
        r += l + QStringLiteral("\r\n");
    return r;
}

QString DataServidor()
{
    return zv::db::Relogio::agoraServidor(conexao()).date().toString(QStringLiteral("dd/MM/yyyy"));
}

QString NomeEmpresa()
{
    return texto(LeValorConfiguracao(conexao(), QStringLiteral("nmEmpresa")));
}

bool EhLivraria()
{
    // A null or non-numeric value converts to 0 and so answers false.
    return LeValorConfiguracao(conexao(), QStringLiteral("livraria")).toInt() != 0;
}
