#include "frame/session/Configuracao.h"
#include "frame/session/EstadoLogin.h"
#include "frame/session/SegredosConfiguracao.h"
#include "makerlink/chamados/Clients.h"
#include "makerlink/chamados/FormNewTicket.h"
#include "makerlink/chamados/FormTicketList.h"
#include "platform/db/Consulta.h"
#include "platform/ui/FiltroTeclado.h"
#include "ServidoresTeste.h"
#include "Tela.h"
#include "TesteModulo.h"

#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace zv::teste;
using namespace zv::chamados;

namespace {

const QByteArray ListaPadrao = R"({"data":[)"
                               R"({"solicitacaoId":50,"tipoSolicitacao":0,"assunto":"Boleto","statusTicket":0,"cdAtend":5,"extra":1},)"
                               R"({"solicitacaoId":30,"assunto":"Nota fiscal","finalizado":true,"statusTicket":2,"cdAtend":3},)"
                               R"({"solicitacaoId":90,"assunto":"Treinamento","statusTicket":7,"cdAtend":9}]})";

// The ticket service on this machine: the login answers a token, the list and the new ticket
// answer what the test sets. The store's service account is in the settings.
class Chamados : public TesteModulo {
protected:
    void SetUp() override
    {
        TesteModulo::SetUp();
        EstadoLogin() = TEstadoLogin();
        EstadoLogin().cdUsuario = QStringLiteral("7");
        TokenAcesso().clear();
        m_http.resposta = [this](const ServidorHttp::Pedido& p) -> ServidorHttp::Resposta {
            if (p.alvo == "/base/v1/login")
                return {200, m_login, {}};
            if (p.alvo == "/base/v1/tickets-store")
                return {200, m_lista, {}};
            if (p.alvo == "/base/v1/tickets")
                return {m_statusCriacao.load(), "{}", {}};
            return {404, {}, {}};
        };
        m_porta = m_http.inicia();
        configura(QStringLiteral("http://127.0.0.1:%1/base/").arg(m_porta));
    }
    void TearDown() override
    {
        TokenAcesso().clear();
        EstadoLogin() = TEstadoLogin();
        TesteModulo::TearDown();
    }
    void configura(const QString& url)
    {
        zv::configuracao::gravaColunas(db(), {qMakePair(QStringLiteral("dsUrlChamados"), QVariant(url)),
                                              qMakePair(QStringLiteral("dsEmailChamados"), QVariant(QStringLiteral("loja@servico.com.br"))),
                                              qMakePair(QStringLiteral("dsSenhaChamados"), QVariant(zv::segredos::cifra(Senha)))});
    }
    QList<ServidorHttp::Pedido> pedidos(const QByteArray& alvo) const
    {
        QList<ServidorHttp::Pedido> r;
        for (const auto& p : m_http.pedidos())
            if (p.alvo == alvo)
                r << p;
        return r;
    }
    static void esperaLista()
    {
        QDeadlineTimer prazo(30000);
        while (TFormTicketList::carregamentos() > 0 && !prazo.hasExpired())
            QThread::msleep(10);
        processa();
    }
    static QStringList linhas(QTreeWidget* l)
    {
        QStringList r;
        for (int i = 0; i < l->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* it = l->topLevelItem(i);
            r << it->text(0) + QLatin1Char('|') + it->text(1) + QLatin1Char('|') + it->text(2);
        }
        return r;
    }
    int eventos()
    {
        return zv::db::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM LogEventos WHERE dsEvento = 'Abertura de ticket' "
                                                    "AND cdOpcao = '1' AND cdUsuario = 7")).toInt();
    }

    const QString Senha = QStringLiteral("s3nh@-do-svc");
    ServidorHttp m_http;
    quint16 m_porta = 0;
    QByteArray m_login = R"({"data":{"name":"Loja","adm":"N","token":"tk-123"}})";
    QByteArray m_lista = ListaPadrao;
    std::atomic<int> m_statusCriacao{200};
};

// The wire: the login goes without Authorization and its token rides on the calls that follow;
// the list keeps the order received and ignores unknown members; bodies are compact JSON.
TEST_F(Chamados, ProtocoloDoServico)
{
    TLoggedUser usuario;
    TUserClient().RequestToLogin(usuario, credenciaisServico(QStringLiteral("11.222.333/0001-81")));
    EXPECT_EQ(usuario.data.token, QStringLiteral("tk-123"));
    EXPECT_EQ(usuario.data.name, QStringLiteral("Loja"));
    const auto login = pedidos("/base/v1/login");
    ASSERT_EQ(login.size(), 1);
    EXPECT_EQ(login[0].metodo, "POST");
    EXPECT_EQ(login[0].corpo, R"({"email":"loja@servico.com.br","password":"s3nh@-do-svc","cnpj":"11.222.333\/0001-81"})");
    EXPECT_EQ(login[0].campos.value("content-type"), "application/json");
    EXPECT_FALSE(login[0].campos.contains("authorization"));

    struct Caso {
        const char* nome;
        QString token;
        QByteArray corpo;
        QList<int> protocolos;
        QByteArray autorizacao; // empty: no header
    };
    const Caso casos[] = {
        {"com token", QStringLiteral("tk-123"), ListaPadrao, {5, 3, 9}, "Bearer tk-123"},
        {"sem token: sem Authorization", QString(), R"({"data":[]})", {}, {}},
        {"resposta sem data", QStringLiteral("tk"), R"({"erro":"x"})", {}, "Bearer tk"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TokenAcesso() = c.token;
        m_lista = c.corpo;
        TTickets tickets;
        TTicketClient().RequestAllTickets(tickets);
        QList<int> protocolos;
        for (const TTicket& t : tickets.data)
            protocolos << t.cdAtend;
        EXPECT_EQ(protocolos, c.protocolos);
        const auto p = pedidos("/base/v1/tickets-store").last();
        EXPECT_EQ(p.metodo, "GET");
        EXPECT_EQ(p.campos.value("accept"), "application/json");
        EXPECT_EQ(p.campos.value("authorization"), c.autorizacao);
        EXPECT_EQ(p.campos.contains("authorization"), !c.autorizacao.isEmpty());
    }
    TTickets tickets;
    m_lista = ListaPadrao;
    TTicketClient().RequestAllTickets(tickets);
    ASSERT_EQ(tickets.data.size(), 3);
    EXPECT_TRUE(tickets.data[1].finalizado);
    EXPECT_EQ(tickets.data[1].assunto, QStringLiteral("Nota fiscal"));
    EXPECT_EQ(tickets.data[1].solicitacaoId, 30);

    m_lista = "Servico indisponivel";
    try {
        TTicketClient().RequestAllTickets(tickets);
        ADD_FAILURE() << "texto que não é JSON aceito";
    } catch (const zv::Erro& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Error parsing JSON string"));
    }

    TImage64 imagem{"data:image/png;base64,AAAA"};
    TImageClient().RequestToPostImage(imagem);
    EXPECT_EQ(pedidos("/base/v1/tickets/image").value(0).corpo, R"({"Base64String":"data:image\/png;base64,AAAA"})");
}

// A new ticket: every 2xx is the service taking it; any other status is a refusal.
TEST_F(Chamados, CriacaoAceitaQualquer2xx)
{
    struct Caso {
        int status;
        bool aceito;
        const char* mensagem;
    };
    const Caso casos[] = {
        {200, true, "Chamado enviado com sucesso"},
        {201, true, "Chamado enviado com sucesso"},
        {204, true, "Chamado enviado com sucesso"},
        {400, false, "Algo de errado ao enviar chamado"},
        {500, false, "Algo de errado ao enviar chamado"},
    };
    TCreateTicket t;
    t.Assunto = QStringLiteral("Teste");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.status);
        m_statusCriacao = c.status;
        mensagens().limpa();
        EXPECT_EQ(TTicketClient().RequestToCreateTicket(t), c.aceito);
        EXPECT_EQ(mensagens().textos(), QStringList{QString::fromUtf8(c.mensagem)});
    }
}

// The service's address and account come from the settings; none is built in, and the address
// must be https (plain http only on this machine).
TEST_F(Chamados, EnderecoEContaDaConfiguracao)
{
    struct Caso {
        QString url;
        QString esperado; // empty: refused
    };
    const Caso casos[] = {
        {QStringLiteral("https://chamados.exemplo.com.br"), QStringLiteral("https://chamados.exemplo.com.br/v1")},
        {QStringLiteral("https://chamados.exemplo.com.br/api//"), QStringLiteral("https://chamados.exemplo.com.br/api/v1")},
        {QStringLiteral("http://localhost:8080"), QStringLiteral("http://localhost:8080/v1")},
        {QStringLiteral("http://chamados.exemplo.com.br"), QString()},
        {QStringLiteral("ftp://chamados.exemplo.com.br"), QString()},
        {QStringLiteral("https://usuario:senha@chamados.exemplo.com.br"), QString()},
        {QString(), QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.url.toStdString());
        configura(c.url);
        if (c.esperado.isEmpty()) {
            EXPECT_THROW(enderecoServico(), zv::Erro);
        } else {
            EXPECT_EQ(enderecoServico().toString(), c.esperado);
        }
    }
    zv::configuracao::gravaColunas(db(), {qMakePair(QStringLiteral("dsSenhaChamados"), QVariant(QString()))});
    EXPECT_THROW(credenciaisServico(QStringLiteral("1")), zv::Erro);
}

// "Fale Conosco": the login with the store's CNPJ, then the tickets in the order received with
// their status texts (an unknown status shows nothing).
TEST_F(Chamados, ListaCarregaEmSegundoPlano)
{
    TFormTicketList lista(nullptr, QStringLiteral("11222333000181"));
    esperaLista();
    EXPECT_EQ(linhas(lista.ListViewTicket), (QStringList{QStringLiteral("5|Boleto|Aguardando Confirmação"),
                                                        QStringLiteral("3|Nota fiscal|Finalizado"), QStringLiteral("9|Treinamento|")}));
    EXPECT_EQ(lista.windowTitle(), QStringLiteral("Tickets"));
    EXPECT_TRUE(pedidos("/base/v1/login").value(0).corpo.contains(R"("cnpj":"11222333000181")"));
    EXPECT_EQ(pedidos("/base/v1/tickets-store").value(0).campos.value("authorization"), "Bearer tk-123");
    lista.show();
    foto(&lista, QStringLiteral("tickets.png"));
    EXPECT_TRUE(mensagens().textos().isEmpty());
}

// A login that fails shows its error (never the password) and leaves the list empty, with no
// refresh; a list answer that is not JSON is not shown either.
TEST_F(Chamados, FalhasDaListaNaoTravamAJanela)
{
    QTcpServer fechado;
    ASSERT_TRUE(fechado.listen(QHostAddress::LocalHost, 0));
    const quint16 porta = fechado.serverPort();
    fechado.close();
    configura(QStringLiteral("http://127.0.0.1:%1").arg(porta));
    {
        TFormTicketList lista(nullptr, QStringLiteral("1"));
        esperaLista();
        EXPECT_EQ(lista.ListViewTicket->topLevelItemCount(), 0);
        ASSERT_EQ(mensagens().registros().size(), 1u);
        EXPECT_TRUE(mensagens().ultimo().contains(QStringLiteral("127.0.0.1")));
        EXPECT_FALSE(mensagens().ultimo().contains(Senha));
    }
    mensagens().limpa();
    configura(QStringLiteral("http://127.0.0.1:%1/base").arg(m_porta));
    m_lista = "<html>erro</html>";
    TFormTicketList lista(nullptr, QStringLiteral("1"));
    esperaLista();
    EXPECT_EQ(lista.ListViewTicket->topLevelItemCount(), 0);
    EXPECT_TRUE(mensagens().textos().isEmpty());
}

// The checks, in order, each with its warning; the message may take several lines.
TEST_F(Chamados, NovoTicketConfereOsCampos)
{
    struct Caso {
        const char* email;
        const char* nome;
        const char* assunto;
        const char* mensagem;
        const char* aviso; // empty: accepted
    };
    const Caso casos[] = {
        {"ana@loja.com.br", "Ana", "Boleto", "Não gera\nboleto", ""},
        {"ana@lojacombr", "Ana", "Boleto", "Texto", "Email digitado não é válido"},
        {"ana@loja.com.", "Ana", "Boleto", "Texto", "Email digitado não é válido"},
        {"ana@.com.br", "Ana", "Boleto", "Texto", "Email digitado não é válido"},
        {"ana@loja.com.br", "An", "Boleto", "Texto", "O campo Nome deve conter mínimo de 3 caracteres"},
        {"ana@loja.com.br", "Ana", "Bo", "Texto", "O campo Assunto deve conter mínimo de 3 caracteres"},
        {"ana@loja.com.br", "Ana", "Boleto", "ok", "O campo Mensagem deve conter mínimo de 3 caracteres"},
        {"x", "A", "B", "C", "Email digitado não é válido"},
    };
    TFormNewTicket f;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.email + std::string(" ") + c.nome);
        f.InputEmail->setText(QString::fromUtf8(c.email));
        f.InputName->setText(QString::fromUtf8(c.nome));
        f.InputSubject->setText(QString::fromUtf8(c.assunto));
        f.InputMessage->setPlainText(QString::fromUtf8(c.mensagem));
        QString aviso;
        f.ticket(&aviso);
        EXPECT_EQ(aviso, QString::fromUtf8(c.aviso));
    }
    // At most 1000 characters in the message.
    f.InputMessage->setPlainText(QString(1200, QLatin1Char('a')));
    EXPECT_EQ(f.InputMessage->toPlainText().size(), 1000);
}

// Enter moves from field to field, but starts a new line in the message.
TEST_F(Chamados, EnterNaMensagemQuebraALinha)
{
    zv::FiltroTeclado::instala();
    TFormNewTicket f;
    f.show();
    QApplication::setActiveWindow(&f);
    f.InputSubject->setFocus();
    tecla(f.InputSubject, Qt::Key_Return);
    processa();
    EXPECT_NE(QApplication::focusWidget(), f.InputSubject);
    f.InputMessage->setFocus();
    processa();
    digita(f.InputMessage, QStringLiteral("ab"));
    tecla(f.InputMessage, Qt::Key_Return);
    processa();
    digita(f.InputMessage, QStringLiteral("cd"));
    EXPECT_EQ(f.InputMessage->toPlainText(), QStringLiteral("ab\ncd"));
    EXPECT_EQ(QApplication::focusWidget(), f.InputMessage);
}

// A picture's type by its extension in any case; only the button that applies shows.
TEST_F(Chamados, ImagemPelaExtensaoEmQualquerCaixa)
{
    QTemporaryDir pasta;
    TFormNewTicket f;
    f.show();
    struct Caso {
        const char* arquivo;
        const char* prefixo;
    };
    const Caso casos[] = {
        {"foto.png", "data:image/png;base64,"},
        {"FOTO.PNG", "data:image/png;base64,"},
        {"foto.jpg", "data:image/jpeg;base64,"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.arquivo);
        const QString caminho = QDir(pasta.path()).filePath(QString::fromLatin1(c.arquivo));
        QFile arq(caminho);
        ASSERT_TRUE(arq.open(QIODevice::WriteOnly));
        arq.write("\x89PNG\r\n\x1a\nab");
        arq.close();
        ASSERT_TRUE(f.CarregaImagem(caminho));
        EXPECT_EQ(f.GImageBase64, QString::fromLatin1(c.prefixo) + QStringLiteral("iVBORw0KGgphYg=="));
        EXPECT_EQ(f.InputImage->text(), caminho);
        EXPECT_TRUE(f.BtnRemoveImage->isVisible());
        EXPECT_FALSE(f.BtnLoadImage->isVisible());
    }
    clica(f.BtnRemoveImage);
    EXPECT_TRUE(f.GImageBase64.isEmpty());
    EXPECT_TRUE(f.InputImage->text().isEmpty());
    EXPECT_TRUE(f.BtnLoadImage->isVisible());
    EXPECT_FALSE(f.BtnRemoveImage->isVisible());
    EXPECT_FALSE(f.CarregaImagem(QDir(pasta.path()).filePath(QStringLiteral("falta.png"))));
}

// Sending: the body the service gets; a ticket taken (201 included) is logged, closes the dialog
// and refreshes the list; a refusal or a failed transfer logs nothing and keeps the dialog open.
TEST_F(Chamados, EnvioRegistraEFechaSoNoSucesso)
{
    TFormTicketList lista(nullptr, QStringLiteral("1"));
    esperaLista();
    std::unique_ptr<TFormNewTicket> novo(lista.criaNovoTicket());
    TFormNewTicket& f = *novo;
    f.InputRequestType->setCurrentIndex(2);
    f.InputEmail->setText(QStringLiteral("ana@loja.com.br"));
    f.InputName->setText(QStringLiteral("Ana"));
    f.InputSubject->setText(QStringLiteral("Sugestão"));
    f.InputMessage->setPlainText(QStringLiteral("Linha 1\nLinha 2"));
    f.show();
    foto(&f, QStringLiteral("ticket.png"));

    m_statusCriacao = 500;
    clica(f.BtnSendTicket);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Algo de errado ao enviar chamado")});
    EXPECT_EQ(eventos(), 0);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(pedidos("/base/v1/tickets").value(0).corpo,
              R"({"TipoSolicitacao":2,"Assunto":"Sugest\u00E3o","NomeContato":"Ana","TelefoneContato":"(  )      -    ",)"
              R"("EmailContato":"ana@loja.com.br","Descricao":"Linha 1\nLinha 2","Base64String":""})");
    EXPECT_EQ(pedidos("/base/v1/tickets").value(0).campos.value("authorization"), "Bearer tk-123");

    m_statusCriacao = 201;
    m_lista = R"({"data":[{"assunto":"Sugestão","statusTicket":0,"cdAtend":11}]})";
    mensagens().limpa();
    f.InputPhone->setFocus();
    f.InputPhone->setCursorPosition(0);
    digita(f.InputPhone, QStringLiteral("11987654321"));
    clica(f.BtnSendTicket);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Chamado enviado com sucesso")});
    EXPECT_EQ(eventos(), 1);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    EXPECT_TRUE(pedidos("/base/v1/tickets").value(1).corpo.contains(R"("TelefoneContato":"(11) 98765-4321")"));
    EXPECT_EQ(linhas(lista.ListViewTicket), QStringList{QStringLiteral("11|Sugestão|Aguardando Confirmação")});

    // The service out of reach: the error, nothing logged, the dialog stays with what was typed.
    std::unique_ptr<TFormNewTicket> outro(lista.criaNovoTicket());
    TFormNewTicket& g = *outro;
    g.InputEmail->setText(QStringLiteral("ana@loja.com.br"));
    g.InputName->setText(QStringLiteral("Ana"));
    g.InputSubject->setText(QStringLiteral("Dúvida"));
    g.InputMessage->setPlainText(QStringLiteral("Texto"));
    g.show();
    mensagens().limpa();
    m_http.para();
    clica(g.BtnSendTicket);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Ocorreu um erro ao enviar o ticket")});
    EXPECT_EQ(eventos(), 1);
    EXPECT_TRUE(g.isVisible());
    EXPECT_EQ(g.InputSubject->text(), QStringLiteral("Dúvida"));
}

} // namespace
