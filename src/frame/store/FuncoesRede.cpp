/*
 * Looks up postal codes over HTTP, loads pictures from links and uploads pictures by FTP. The
 * look-up and the upload read their addresses and accounts from the configuration row at each use,
 * and the look-up may retry through the proxy of the login state. Its answer passes from
 * BuscaCEP() to LeRespostaCEP(), which decodes the escapes. Failures differ: the look-up swallows
 * standard exceptions and leaves the address unchanged, while the picture operations throw. The
 * online flag and the file chooser are program-wide state.
 */
#include "frame/store/FuncoesRede.h"

#include <QSqlRecord>

#include "frame/data/Conexoes.h"
#include "frame/session/Configuracao.h"
#include "frame/session/EstadoLogin.h"
#include "frame/session/SegredosConfiguracao.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/ftp/ClienteFtp.h"
#include "platform/http/ClienteHttp.h"
#include "platform/ui/CursorEspera.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QRandomGenerator>
#include <QUrl>

namespace {

// The network settings of the configuration row.
struct ConfiguracaoRede {
    QString urlCEP;
    zv::rede::ServidorFtp ftpImagens;
    QString urlImagens;
};

// Values are taken by position in the column list. Without a configuration row the fields stay
// empty, which the upload reports as an image server that is not configured.
ConfiguracaoRede configuracaoRede()
{
    const QSqlRecord r = LeConfiguracao(
        ConexaoAtual(), QStringLiteral("dsUrlCEP, dsFTPImagens, dsUsuarioFTPImagens, dsSenhaFTPImagens, dsUrlImagens"));
    ConfiguracaoRede c;
    if (r.isEmpty())
        return c;
    c.urlCEP = r.value(0).toString().trimmed();
    c.ftpImagens.endereco = r.value(1).toString().trimmed();
    c.ftpImagens.usuario = r.value(2).toString();
    c.ftpImagens.senha = zv::segredos::decifra(r.value(3).toString(), QStringLiteral("dsSenhaFTPImagens"));
    c.urlImagens = r.value(4).toString().trimmed();
    return c;
}

QString dialogoImagem()
{
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), QString(), QString(),
                                        QStringLiteral("All Files (*.jpg *.jpeg)"));
}

// Answers a reference to the one stored chooser, which is how DefineEscolhaImagem() replaces it.
// No lock guards it.
std::function<QString()>& escolhaImagem()
{
    static std::function<QString()> f = &dialogoImagem;
    return f;
}

} // namespace

QString DecodificaEscapeCEP(const QString& escape)
{
    static const QHash<QString, QString> conhecidos = {
        {QStringLiteral("%F4"), QStringLiteral("Ô")}, {QStringLiteral("%E1"), QStringLiteral("Á")},
        {QStringLiteral("%E7"), QStringLiteral("Ç")}, {QStringLiteral("%E9"), QStringLiteral("É")},
        {QStringLiteral("%E3"), QStringLiteral("Ã")}, {QStringLiteral("%E2"), QStringLiteral("Â")},
    };
    const QString e = escape.toUpper();
    if (const auto it = conhecidos.constFind(e); it != conhecidos.constEnd())
        return *it;
    bool ok = false;
    // "%F3" gives 243, the Latin-1 code of "ó", which is answered as "Ó".
    const int codigo = e.mid(1).toInt(&ok, 16);
    if (!e.startsWith(QLatin1Char('%')) || e.size() != 3 || !ok)
        return escape; // not an escape: kept as it came
    return QString(QChar(char16_t(codigo))).toUpper();
}

QString DecodificaTextoCEP(const QString& texto)
{
    QString r;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        // An escape needs two characters after the "%", so a cut one such as "%E" at the end is
        // copied as it came.
        if (texto[i] == QLatin1Char('%') && i + 2 < texto.size()) {
            r += DecodificaEscapeCEP(texto.mid(i, 3));
            i += 2;
        } else {
            r += texto[i];
        }
    }
    return r;
}

// Goes by the order of the fields, not by their names. For the values 1, OK, SP, X, Y, RUA and Z,
// the first two are skipped and the street becomes "RUA Z". Escapes are decoded after the split,
// so an encoded "=" or "&" inside a value cannot shift the count.
bool LeRespostaCEP(const QByteArray& resposta, TEnderecoCEP& endereco)
{
    QString texto = QString::fromLatin1(resposta);
    texto.replace(QLatin1Char('&'), QLatin1Char('\n'));
    texto = texto.toUpper();
    // The values after the third to the seventh "=" (the result code and its text are skipped).
    QStringList valores;
    qsizetype p = -1;
    for (int n = 1; n <= 7; ++n) {
        p = texto.indexOf(QLatin1Char('='), p + 1);
        if (p < 0)
            break;
        if (n >= 3) {
            qsizetype fim = texto.indexOf(QLatin1Char('\n'), p + 1);
            if (fim < 0)
                fim = texto.size();
            valores << texto.mid(p + 1, fim - p - 1).trimmed();
        }
    }
    // Counts the values, not their content: an empty district still counts as one. endereco is
    // first written after this check, so a short answer leaves it untouched.
    if (valores.size() < 5)
        return false;
    endereco.uf = valores[0];
    endereco.cidade = DecodificaTextoCEP(valores[1]);
    endereco.bairro = DecodificaTextoCEP(valores[2]);
    endereco.logradouro = DecodificaTextoCEP(valores[3] + QLatin1Char(' ') + valores[4]);
    return true;
}

std::atomic<bool>& InternetConectada()
{
    static std::atomic<bool> conectada{false};
    return conectada;
}

void BuscaCEP(const QString& cep, TEnderecoCEP& endereco)
{
    if (cep.isEmpty())
        return;
    // The settings are read inside the try as well, so a standard exception raised there also ends
    // quietly.
    try {
        const ConfiguracaoRede config = configuracaoRede();
        QUrl url(config.urlCEP + QStringLiteral("/web_cep.php"));
        url.setQuery(QStringLiteral("cep=%1&formato=query_string").arg(QString::fromLatin1(QUrl::toPercentEncoding(cep))));
        QByteArray resposta;
        try {
            resposta = zv::rede::obtem(url);
        } catch (const zv::rede::ErroRede&) {
            // Once more through the store's proxy (basic authentication, port 8080 by default).
            const TEstadoLogin& estado = EstadoLogin();
            zv::rede::OpcoesHttp opcoes;
            opcoes.proxy = {estado.PROXY, estado.USUARIOPROXY, estado.SENHAPROXY};
            if (opcoes.proxy.vazio())
                return;
            resposta = zv::rede::obtem(url, opcoes);
        }
        LeRespostaCEP(resposta, endereco);
    } catch (const std::exception&) {
        // The registry screens see the unchanged address and tell the user.
    }
}

bool CarregaImagemLink(QLabel* imagem, const QString& link)
{
    if (link.isEmpty()) {
        imagem->clear();
        return true;
    }
    zv::CursorEspera espera; // while the network answers
    try {
        const QByteArray dados = zv::rede::obtem(QUrl(link));
        if (!dados.isEmpty()) {
            QImage figura;
            // This error lands in the catch below, so the caller gets the general text and the
            // label is cleared.
            if (!figura.loadFromData(dados))
                throw zv::Erro(QStringLiteral("Imagem inválida."));
            imagem->setPixmap(QPixmap::fromImage(figura));
        }
        return true;
    } catch (const std::exception&) {
        imagem->clear();
        throw zv::Erro(QStringLiteral("Erro ao carregar o link da imagem"));
    }
}

void EnviaImagemFTP(const QString& pasta, const QString& prefixo, QString& link)
{
    EnviaImagemFTP(pasta, prefixo, escolhaImagem()(), link);
}

// link is assigned last, after the upload has returned, so an empty file name or a failure leaves
// it as the caller passed it.
void EnviaImagemFTP(const QString& pasta, const QString& prefixo, const QString& arquivo, QString& link)
{
    if (arquivo.isEmpty())
        return;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw zv::Erro(QStringLiteral("Não foi possível ler o arquivo \"%1\".").arg(arquivo));
    const QByteArray conteudo = f.readAll();
    const ConfiguracaoRede config = configuracaoRede();
    if (config.ftpImagens.endereco.isEmpty())
        throw zv::Erro(QStringLiteral("O servidor de imagens não está configurado."));

    QString nomeArquivo = QFileInfo(arquivo).fileName();
    nomeArquivo.replace(QLatin1Char(' '), QLatin1Char('_'));
    // The number runs from 0 to 99998 without padding: prefix "P", number 4821 and "foto azul.jpg"
    // give "P4821foto_azul.jpg". RetiraAcento() gets the whole name, prefix included.
    const QString nome =
        RetiraAcento(prefixo + QString::number(QRandomGenerator::global()->bounded(99999)) + nomeArquivo);

    zv::CursorEspera espera; // while the network answers
    zv::rede::enviaFtp(config.ftpImagens, pasta, nome, conteudo);

    QString base = config.urlImagens;
    // A port is cut off, so "servidor:2121" leaves "servidor". This relies on the setting having
    // no scheme in front, since the text before the first colon is taken.
    if (base.isEmpty()) // the secure web address of the FTP host
        base = QStringLiteral("https://") + config.ftpImagens.endereco.section(QLatin1Char(':'), 0, 0);
    // Trailing slashes go, so that the path added below does not double them.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    link = base + QStringLiteral("/imagens/") + pasta + QLatin1Char('/') + nome;
}

void DefineEscolhaImagem(std::function<QString()> escolha)
{
    // The choice stays in force for the whole program until the next call.
    escolhaImagem() = escolha ? std::move(escolha) : std::function<QString()>(&dialogoImagem);
}
