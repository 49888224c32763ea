// Postal-code lookup and product pictures over the network, against servers on 127.0.0.1.
#include "frame/session/EstadoLogin.h"
#include "frame/session/SegredosConfiguracao.h"
#include "frame/store/FuncoesRede.h"
#include "LojaTeste.h"
#include "ServidoresTeste.h"
#include "platform/core/Erro.h"
#include "platform/ftp/ClienteFtp.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QRegularExpression>

namespace {

// The city carries %E3, the Latin-1 code of ã, and a plus between its words; the tests below
// expect the plus kept there, while type and street name come out joined by a space as RUA
// DIREITA.
const QByteArray RespostaCompleta =
    "resultado=1&resultado_txt=sucesso+-+cep+completo&uf=SP&cidade=S%E3o+Paulo&bairro=Centro&tipo_logradouro=Rua"
    "&logradouro=Direita";

// Encodes a solid red picture straight into a byte array through QBuffer. The FTP test calls it
// again with the same size and expects equal bytes, so the content must depend on nothing but the
// two arguments.
QByteArray jpeg(int largura, int altura)
{
    QImage img(largura, altura, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray b;
    QBuffer buffer(&b);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "JPEG");
    return b;
}

// A port nothing listens on.
quint16 portaFechada()
{
    // Port 0 lets the system pick a free port; the listener closes when s goes out of scope, which
    // leaves a number that nobody answers on.
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

} // namespace

// Fixture for the tests that change the login's proxy settings or the picture chooser. Both
// outlive a test, so TearDown puts them back before the base cleans up.
class Rede : public LojaTeste {
protected:
    void TearDown() override
    {
        // A proxy left here would send the next test's requests to a server that has already
        // stopped.
        TEstadoLogin& e = EstadoLogin();
        e.PROXY.clear();
        e.USUARIOPROXY.clear();
        e.SENHAPROXY.clear();
        // The chooser set by a test captures that test's locals by reference; replacing it with an
        // empty one keeps later code from calling into a finished test.
        DefineEscolhaImagem({});
        LojaTeste::TearDown();
    }
    QString local(quint16 porta) const { return QStringLiteral("http://127.0.0.1:%1").arg(porta); }
};

// A test server that never opens its port fails the test with the reason, within the limit given.
TEST(ServidoresDeTeste, PortaQueNaoAbreFalhaNoLimite)
{
    // A server whose thread runs but does not open a port, so inicia has to give up by itself.
    struct Mudo : ServidorTeste {
        // para() is called from this destructor because run() belongs to this class: once the base
        // destructor starts, the derived part is already gone.
        ~Mudo() override { para(); }
        void run() override
        {
            while (!m_parar)
                QThread::msleep(5);
        }
        void atende(QTcpSocket&) override {}
    } mudo;
    QElapsedTimer relogio;
    relogio.start();
    try {
        mudo.inicia(200);
        ADD_FAILURE() << "no port, no answer";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "servidor de teste não abriu a porta em 200 ms");
    }
    // The ceiling is far above the 200 ms asked for, so a slow machine passes while an endless
    // wait would not.
    EXPECT_LT(relogio.elapsed(), 5000);
}

// Checks the parser without a network: a full answer fills the address in upper case, and a
// refused one must leave it as it was.
TEST(CEP, LeituraDaResposta)
{
    TEnderecoCEP e;
    ASSERT_TRUE(LeRespostaCEP(RespostaCompleta, e));
    EXPECT_EQ(e.uf, QStringLiteral("SP"));
    EXPECT_EQ(e.cidade, QStringLiteral("SÃO+PAULO"));
    EXPECT_EQ(e.bairro, QStringLiteral("CENTRO"));
    EXPECT_EQ(e.logradouro, QStringLiteral("RUA DIREITA"));

    // Four non-empty values make a partial write visible; in this order X is the state and Y the
    // city.
    TEnderecoCEP parcial{QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z"), QStringLiteral("W")};
    // The answer does carry uf and cidade, yet resultado=2 makes the parser return false without
    // copying them.
    EXPECT_FALSE(LeRespostaCEP("resultado=2&resultado_txt=sucesso+-+cep+unico&uf=SP&cidade=Campinas", parcial));
    EXPECT_EQ(parcial.uf, QStringLiteral("X")); // unchanged
    EXPECT_EQ(parcial.cidade, QStringLiteral("Y"));

    // Lower-case Latin-1 codes come out as upper-case letters, such as %F4 (ô) giving Ô; %ZZ has
    // no hexadecimal digits and stays as typed.
    const std::pair<const char*, const char*> escapes[] = {
        {"%F4", "Ô"}, {"%E1", "Á"}, {"%E7", "Ç"}, {"%E9", "É"}, {"%E3", "Ã"}, {"%E2", "Â"}, {"%ED", "Í"}, {"%ZZ", "%ZZ"}};
    for (const auto& [escape, letra] : escapes)
        EXPECT_EQ(DecodificaEscapeCEP(QString::fromLatin1(escape)), QString::fromUtf8(letra)) << escape;
    // An escape takes exactly two digits, so %E3O is Ã followed by O, and the lone percent sign at
    // the end is kept.
    EXPECT_EQ(DecodificaTextoCEP(QStringLiteral("S%E3O+JO%E3O%")), QStringLiteral("SÃO+JOÃO%"));
}

TEST_F(Rede, BuscaCEPNoServico)
{
    ServidorHttp servidor;
    // One code gets the full answer and the rest get resultado=0, so a wrong query shows up as an
    // empty address.
    servidor.resposta = [](const ServidorHttp::Pedido& p) {
        if (p.alvo.contains("cep=13010000"))
            return ServidorHttp::Resposta{200, RespostaCompleta, {}};
        return ServidorHttp::Resposta{200, "resultado=0&resultado_txt=erro", {}};
    };
    config(QStringLiteral("dsUrlCEP"), local(servidor.inicia()));

    TEnderecoCEP e;
    BuscaCEP(QStringLiteral("13010000"), e);
    EXPECT_EQ(e.uf, QStringLiteral("SP"));
    EXPECT_EQ(e.cidade, QStringLiteral("SÃO+PAULO"));
    EXPECT_EQ(e.logradouro, QStringLiteral("RUA DIREITA"));
    // The count is asserted first because the next line indexes the list of requests.
    ASSERT_EQ(servidor.pedidos().size(), 1);
    EXPECT_EQ(servidor.pedidos()[0].alvo, QByteArray("/web_cep.php?cep=13010000&formato=query_string"));

    TEnderecoCEP nada;
    BuscaCEP(QStringLiteral("99999999"), nada);
    EXPECT_TRUE(nada.uf.isEmpty());
    BuscaCEP(QString(), nada);
    EXPECT_EQ(servidor.pedidos().size(), 2); // an empty code asks nothing
    // A code typed with odd characters stays one query value.
    BuscaCEP(QStringLiteral("1&formato=x"), nada);
    // The ampersand travels as %26 and the equals sign as %3D, so the typed text cannot add a
    // second formato parameter.
    EXPECT_EQ(servidor.pedidos().last().alvo, QByteArray("/web_cep.php?cep=1%26formato%3Dx&formato=query_string"));
}

TEST_F(Rede, BuscaCEPPeloProxyDaLoja)
{
    // The service cannot be reached directly; the store's proxy (basic authentication) answers.
    ServidorHttp proxy;
    proxy.resposta = [](const ServidorHttp::Pedido& p) {
        // Without the exact user and password the proxy answers 407 with a Basic challenge.
        // Refused requests are recorded too, which is why the checks below look at the last one.
        if (p.campos.value("proxy-authorization") != "Basic " + QByteArray("loja:segredo").toBase64())
            return ServidorHttp::Resposta{407, {}, "Proxy-Authenticate: Basic realm=\"x\"\r\n"};
        return ServidorHttp::Resposta{200, RespostaCompleta, {}};
    };
    const quint16 portaProxy = proxy.inicia();
    // The service address points at a closed port, so an address can arrive only through the
    // proxy.
    const quint16 fechada = portaFechada();
    config(QStringLiteral("dsUrlCEP"), local(fechada));

    TEnderecoCEP e;
    BuscaCEP(QStringLiteral("13010000"), e); // no proxy configured: silently unchanged
    EXPECT_TRUE(e.uf.isEmpty());
    EXPECT_TRUE(proxy.pedidos().isEmpty());

    TEstadoLogin& estado = EstadoLogin();
    estado.PROXY = QStringLiteral("127.0.0.1:%1").arg(portaProxy);
    estado.USUARIOPROXY = QStringLiteral("loja");
    estado.SENHAPROXY = QStringLiteral("segredo");
    BuscaCEP(QStringLiteral("13010000"), e);
    EXPECT_EQ(e.bairro, QStringLiteral("CENTRO"));
    ASSERT_FALSE(proxy.pedidos().isEmpty());
    // A request sent to a proxy names the whole address, host and port included, where a direct
    // one names just the path.
    EXPECT_EQ(proxy.pedidos().last().alvo,
              QStringLiteral("http://127.0.0.1:%1/web_cep.php?cep=13010000&formato=query_string").arg(fechada).toUtf8());

    // With a wrong password the proxy keeps answering 407; the lookup raises nothing and the
    // address stays empty.
    estado.SENHAPROXY = QStringLiteral("errada");
    TEnderecoCEP negado;
    BuscaCEP(QStringLiteral("13010000"), negado);
    EXPECT_TRUE(negado.uf.isEmpty());
}

TEST_F(Rede, ImagemPorLink)
{
    ServidorHttp servidor;
    const QByteArray figura = jpeg(30, 20);
    // The handler stands for a good picture, an empty body, a redirect, a body that is no picture,
    // and 404 for the rest.
    servidor.resposta = [&](const ServidorHttp::Pedido& p) {
        if (p.alvo == "/foto.jpg")
            return ServidorHttp::Resposta{200, figura, {}};
        if (p.alvo == "/vazia.jpg")
            return ServidorHttp::Resposta{200, {}, {}};
        if (p.alvo == "/antiga.jpg")
            return ServidorHttp::Resposta{302, {}, "Location: /foto.jpg\r\n"};
        if (p.alvo == "/texto")
            return ServidorHttp::Resposta{200, "não é figura", {}};
        return ServidorHttp::Resposta{404, {}, {}};
    };
    const QString base = local(servidor.inicia());
    QLabel imagem;

    EXPECT_TRUE(CarregaImagemLink(&imagem, base + QStringLiteral("/antiga.jpg"))); // redirect followed
    EXPECT_EQ(imagem.pixmap().size(), QSize(30, 20));
    EXPECT_TRUE(CarregaImagemLink(&imagem, base + QStringLiteral("/vazia.jpg"))); // nothing received: unchanged
    EXPECT_EQ(imagem.pixmap().size(), QSize(30, 20));

    // Three ways to fail: a 404 answer, a 200 answer that does not decode, and an address with the
    // file scheme.
    for (const QString& ruim : {base + QStringLiteral("/falta.jpg"), base + QStringLiteral("/texto"),
                                QStringLiteral("file:///etc/passwd")}) {
        // The good picture is loaded again before each failure; otherwise an already empty label
        // would make the isNull check pass by itself.
        CarregaImagemLink(&imagem, base + QStringLiteral("/foto.jpg"));
        try {
            CarregaImagemLink(&imagem, ruim);
            ADD_FAILURE() << ruim.toStdString();
        } catch (const zv::Erro& e) {
            EXPECT_EQ(e.mensagem(), QStringLiteral("Erro ao carregar o link da imagem"));
        }
        EXPECT_TRUE(imagem.pixmap().isNull()) << ruim.toStdString();
    }
    CarregaImagemLink(&imagem, base + QStringLiteral("/foto.jpg"));
    // An empty link counts as success but clears the label, unlike the empty body above, which
    // keeps the picture.
    EXPECT_TRUE(CarregaImagemLink(&imagem, QString()));
    EXPECT_TRUE(imagem.pixmap().isNull());
}

TEST_F(Rede, EnvioDeImagemPorFtp)
{
    // The account is a setting whose stored value is the one the image server always had.
    ServidorFtpTeste servidor("img", "pkwRONTEVH");
    const quint16 porta = servidor.inicia();
    config(QStringLiteral("dsFTPImagens"), QStringLiteral("127.0.0.1:%1").arg(porta));
    const QString arquivo = QDir(pasta()).filePath(QStringLiteral("foto nova.jpg"));
    {
        // The inner block closes the file, so its bytes are on disk before the upload reads it.
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(jpeg(8, 8));
    }
    DefineEscolhaImagem([&] { return arquivo; });

    QString link;
    EnviaImagemFTP(QStringLiteral("11222333000181"), QStringLiteral("Caixa_João_"), link);
    const auto arquivos = servidor.arquivos();
    ASSERT_EQ(arquivos.size(), 1);
    const QString remoto = arquivos.keys().first();
    // The remote name is folder, prefix without accents, one to five digits and the file name with
    // its space turned into an underscore. The digits are not known beforehand, hence the pattern.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^11222333000181/Caixa_Joao_\\d{1,5}foto_nova\\.jpg$")).match(remoto).hasMatch())
        << remoto.toStdString();
    EXPECT_EQ(arquivos.value(remoto), jpeg(8, 8));
    // With dsUrlImagens not yet set here, the link is built from the FTP host without its port.
    EXPECT_EQ(link, QStringLiteral("https://127.0.0.1/imagens/") + remoto);
    EXPECT_TRUE(servidor.comandos().contains(QStringLiteral("MKD 11222333000181")));
    // TLS was asked for before the account was sent; this server offers none, so the login went on.
    {
        const QStringList cmds = servidor.comandos();
        // indexOf with a pattern matches whole entries and gives -1 when none fits, so the AUTH
        // position is asserted before the two are compared.
        const qsizetype auth = cmds.indexOf(QRegularExpression(QStringLiteral("AUTH (TLS|SSL)")));
        const qsizetype user = cmds.indexOf(QRegularExpression(QStringLiteral("USER .*")));
        ASSERT_GE(auth, 0) << cmds.join(QLatin1Char('|')).toStdString();
        EXPECT_LT(auth, user) << cmds.join(QLatin1Char('|')).toStdString();
    }

    // The folder exists now; the pictures' web address is a setting too. The password encrypted
    // with the installation's key (as the configuration save rewrites the old form) logs in too.
    config(QStringLiteral("dsUrlImagens"), QStringLiteral("https://fotos.loja.com.br/"));
    config(QStringLiteral("dsSenhaFTPImagens"), zv::segredos::cifra(QStringLiteral("pkwRONTEVH")));
    EnviaImagemFTP(QStringLiteral("11222333000181"), QStringLiteral("P10_"), link);
    EXPECT_TRUE(link.startsWith(QStringLiteral("https://fotos.loja.com.br/imagens/11222333000181/P10_")));
    EXPECT_EQ(servidor.arquivos().size(), 2);

    // The user cancels the file dialog: nothing is sent, the link stays empty.
    DefineEscolhaImagem([] { return QString(); });
    // An unchanged command count proves that a cancelled choice does not even open a conversation
    // with the server.
    const int comandos = int(servidor.comandos().size());
    QString vazio;
    EnviaImagemFTP(QStringLiteral("x"), QStringLiteral("P_"), vazio);
    EXPECT_TRUE(vazio.isEmpty());
    EXPECT_EQ(servidor.comandos().size(), comandos);

    // A refused login reaches the caller, without the password in the message.
    config(QStringLiteral("dsSenhaFTPImagens"), QStringLiteral("00"));
    // The chooser has to return a file again, or the upload would stop at the cancelled choice and
    // the login would not be tried.
    DefineEscolhaImagem([&] { return arquivo; });
    try {
        EnviaImagemFTP(QStringLiteral("11222333000181"), QStringLiteral("P_"), vazio);
        ADD_FAILURE();
    } catch (const zv::Erro& e) {
        EXPECT_FALSE(e.mensagem().contains(QStringLiteral("pkwRONTEVH")));
    }
    EXPECT_TRUE(vazio.isEmpty());

    // The generic client reads a file back.
    const zv::rede::ServidorFtp conta{QStringLiteral("127.0.0.1:%1").arg(porta), QStringLiteral("img"), QStringLiteral("pkwRONTEVH")};
    // The remote path is cut at its first slash: section 0 is the folder, and section 1 onward is
    // the file name.
    EXPECT_EQ(zv::rede::baixaFtp(conta, remoto.section(QLatin1Char('/'), 0, 0), remoto.section(QLatin1Char('/'), 1)), jpeg(8, 8));
    // A folder that climbs out with two dots is refused with ErroRede.
    EXPECT_THROW(zv::rede::enviaFtp(conta, QStringLiteral("../fora"), QStringLiteral("a.jpg"), "x"), zv::rede::ErroRede);
}
