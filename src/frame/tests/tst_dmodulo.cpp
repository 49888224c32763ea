#include "forms/Aguarde.h"
#include "util/Cifra.h"
#include "data/DModulo.h"
#include "shell/FrmConexao.h"
#include "data/FuncoesArquivo.h"
#include "shell/Inicio.h"
#include "data/LogEventos.h"
#include "shell/Principal.h"
#include "forms/Sobre.h"
#include "Tela.h"
#include "TesteBanco.h"
#include "TesteModulo.h"
#include "core/Pastas.h"
#include "db/Conexao.h"
#include "db/Consulta.h"
#include "db/Relogio.h"
#include "db/Transacao.h"
#include "ui/Guarda.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTimer>

using namespace zv::teste;

class Modulo : public TesteModulo {
protected:
    void SetUp() override
    {
        TesteModulo::SetUp();
        DefineTravaInstancia(QDir(pasta()).filePath(QStringLiteral("instancia.lock")));
        m_principal = new TFormPrincipal;
    }
    void TearDown() override
    {
        delete m_principal;
        LiberaTravaInstancia();
        TesteModulo::TearDown();
    }
    QVariant um(const QString& sql, zv::db::Parametros p = {}) { return zv::db::escalar(db(), sql, p); }
    TFormPrincipal* m_principal = nullptr;
};

TEST_F(Modulo, SalvaLogEventosCortaOsTextosEDevolveAChave)
{
    const QString longo(150, QLatin1Char('e'));
    const int id1 = m_principal->SalvaLogEventos(longo, m_principal->PegaDatabanco(), m_principal->pegaHoraBanco(),
                                                 QStringLiteral("123456789012345"), QStringLiteral("ABCDEFGHIJKLMNO"),
                                                 12.5, 7, QStringLiteral("13"), QStringLiteral("dados"));
    const int id2 = m_principal->SalvaLogEventos(QStringLiteral("segundo"), m_principal->PegaDatabanco(),
                                                 m_principal->pegaHoraBanco(), {}, {}, 0, 7, QStringLiteral("1"), {});
    EXPECT_EQ(id2, id1 + 1);
    zv::db::Consulta q(db(), QStringLiteral("SELECT * FROM LogEventos WHERE cdSequencial = :id"));
    q.executa({{"id", id1}});
    ASSERT_TRUE(q.proxima());
    EXPECT_EQ(q.valor(QStringLiteral("dsEvento")).toString(), QString(100, QLatin1Char('e')));
    EXPECT_EQ(q.valor(QStringLiteral("dsLancamento")).toString(), QStringLiteral("123456789012"));
    EXPECT_EQ(q.valor(QStringLiteral("dsDocumento")).toString(), QStringLiteral("ABCDEFGHIJKL"));
    EXPECT_EQ(q.valor(QStringLiteral("dtEvento")).toDate(), QDate(2026, 3, 16));
    EXPECT_EQ(q.valor(QStringLiteral("hrEvento")).toString(), QStringLiteral("10:00:00"));
    EXPECT_DOUBLE_EQ(q.valor(QStringLiteral("vlValor")).toDouble(), 12.5);
    EXPECT_EQ(q.valor(QStringLiteral("cdUsuario")).toInt(), 7);
    EXPECT_EQ(q.valor(QStringLiteral("cdOpcao")).toString(), QStringLiteral("13"));
    EXPECT_EQ(q.valor(QStringLiteral("DadosAlteracao")).toString(), QStringLiteral("dados"));
    // The twin writer of the store-settings classes cuts at 50.
    const int id3 = LogEventos::grava(db(), longo, {}, {}, {}, {}, 0, 1, QStringLiteral("21"), {}, 50);
    EXPECT_EQ(um(QStringLiteral("SELECT dsEvento FROM LogEventos WHERE cdSequencial = :i"), {{"i", id3}}).toString().size(), 50);
}

TEST_F(Modulo, LogEventosDentroDeTransacaoDesfeitaSome)
{
    {
        zv::db::Transacao t(db());
        m_principal->SalvaLogEventos(QStringLiteral("x"), m_principal->PegaDatabanco(), QStringLiteral("10:00:00"), {}, {},
                                     0, 1, QStringLiteral("1"), {});
    }
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM LogEventos")).toInt(), 0);
}

TEST_F(Modulo, OpcoesDoLogTemNome)
{
    EXPECT_EQ(LogEventos::nomeOpcao(1), QStringLiteral("CADASTRO"));
    EXPECT_EQ(LogEventos::nomeOpcao(24), QStringLiteral("BACKUP DO SISTEMA"));
    EXPECT_EQ(LogEventos::nomeOpcao(33), QStringLiteral("ENTREGA DE MERCADORIAS"));
    EXPECT_EQ(LogEventos::nomeOpcao(34), QString());
    for (int i = 1; i <= LogEventos::QuantidadeOpcoes; ++i)
        EXPECT_FALSE(LogEventos::nomeOpcao(i).isEmpty()) << i;
}

TEST_F(Modulo, DataDaExecucaoNaoMudaAposMeiaNoite)
{
    zv::db::Relogio::leDataExecucao(db());
    zv::db::Relogio::fixaServidor(QDateTime(QDate(2026, 3, 17), QTime(0, 5)));
    EXPECT_EQ(m_principal->PegaDatabanco().date(), QDate(2026, 3, 16));
    EXPECT_EQ(m_principal->pegaHoraBanco(), QStringLiteral("00:05:00"));
}

TEST_F(Modulo, TratadorGlobalReconectaComRepetir)
{
    zv::defineTratadorErros(&TADOMinhasConnections::ExceptionHandler);
    QSqlDatabase c = m_dm->Conexao();
    c.close();
    mensagens().responde({true});
    QPushButton b;
    QObject::connect(&b, &QPushButton::clicked, &b, zv::guardado(&b, [] { throw zv::Erro(QStringLiteral("perdeu a conexão")); }));
    b.click();
    EXPECT_EQ(mensagens().registros().back().tipo, zv::Mensagens::Tipo::ErroRepetir);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Erro: perdeu a conexão"));
    EXPECT_TRUE(m_dm->Conexao().isOpen());
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM LogEventos")).toInt(), 0);
    zv::defineTratadorErros({});
}

TEST_F(Modulo, LiberacoesDeVendaSemRegraRespondemZero)
{
    EXPECT_EQ(m_dm->SP_LIBERACAOVENDAS01(QStringLiteral("00001")), 0);
    const int chave = TDModulo::registraLiberacao(
        3, [](const QVariantList& a) { return a.value(0).toString() == QStringLiteral("12345") ? 9 : 1; });
    EXPECT_EQ(m_dm->SP_LIBERACAOVENDAS03(QStringLiteral("1234567")), 9); // parameter is text of 5
    TDModulo::removeLiberacao(3, chave);
    EXPECT_EQ(m_dm->SP_LIBERACAOVENDAS03(QStringLiteral("12345")), 0);
}

TEST_F(Modulo, AberturaDaTelaDeLiberacao)
{
    // Without a release screen nothing is shown and the kind stays.
    m_principal->subirTelaSenhaParaLibercao(5);
    EXPECT_EQ(TFormPrincipal::TipoLiberacao, 5);
    EXPECT_TRUE(mensagens().registros().empty());

    QString titulo;
    TFormPrincipal::defineFabricaLiberacao([&](QWidget* pai) {
        auto* d = new QDialog(pai);
        auto* banner = new QLabel(QStringLiteral("<<<<   Desconto acima do permitido    >>>>"), d);
        banner->setObjectName(QStringLiteral("lblBanner"));
        QTimer::singleShot(0, d, [d, &titulo] {
            titulo = d->windowTitle() + QLatin1Char('|') + d->findChild<QLabel*>(QStringLiteral("lblBanner"))->text();
            TFormPrincipal::TipoLiberacao = 0; // a supervisor released it
            d->accept();
        });
        return d;
    });
    m_principal->subirTelaSenhaParaLibercao(10);
    EXPECT_EQ(TFormPrincipal::TipoLiberacaoTexto, QStringLiteral("1")); // one character of "10"
    EXPECT_EQ(titulo, QStringLiteral("Desconto no item MAIOR que o preço de custo|<<<<   Desconto acima do permitido    >>>>"));
    EXPECT_EQ(TFormPrincipal::TipoLiberacao, 0);
    m_principal->subirTelaSenhaParaLibercao(7);
    EXPECT_TRUE(titulo.endsWith(QStringLiteral("|Liberação para pagamento via transferência bancária")));
    TFormPrincipal::defineFabricaLiberacao({});
}

TEST_F(Modulo, FormularioDeEsperaAnimaEPara)
{
    for (int vez = 0; vez < 2; ++vez) {
        TformAguarde::abre();
        ASSERT_NE(TformAguarde::atual(), nullptr);
        EXPECT_TRUE(TformAguarde::atual()->animando());
        const int antes = TformAguarde::atual()->figura();
        processa(150);
        EXPECT_NE(TformAguarde::atual()->figura(), antes);
        foto(TformAguarde::atual(), QDir(pasta()).filePath(QStringLiteral("aguarde.png")));
        TformAguarde::fecha();
        EXPECT_EQ(TformAguarde::atual(), nullptr);
    }
}

// An independent scrambler with a fixed start offset, as another program would write ConfSQL.ini.
static QString cifraIndependente(const QString& texto, int offset)
{
    const QByteArray chave("QPWO5RIE7UTY8ZMXN2CB4VLAKS9JDHFG3TREWQ6PLOKIJ1UHYGT0FRDESW5AQZXCV8BNMLKJ2HGFDS 7APOIUYT4REWQ3L");
    QString s = QString::asprintf("%02X", offset);
    int k = 0;
    for (QChar c : texto) {
        int v = (c.unicode() + offset) % 255;
        k = k < 94 ? k + 1 : 1;
        v ^= static_cast<unsigned char>(chave[k - 1]);
        s += QString::asprintf("%02X", v);
        offset = v;
    }
    return s;
}

class Inicializacao : public TesteBanco {
protected:
    void SetUp() override
    {
        TesteBanco::SetUp();
        DefineTravaInstancia(QDir(pasta()).filePath(QStringLiteral("instancia.lock")));
    }
    void TearDown() override
    {
        Inicio::encerra();
        LiberaTravaInstancia();
        TesteBanco::TearDown();
    }
    void escreveConfSQL(const QString& conexao)
    {
        QFile f(zv::pastas::arquivo(QStringLiteral("ConfSQL.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[BD]\r\nPath=" + cifraIndependente(conexao, 200).toLatin1() + "\r\n");
    }
};

TEST_F(Inicializacao, AbreOBancoDoConfSQLAplicaOEsquemaEMostraAJanela)
{
    // A database file that does not have the tables yet.
    const QString arquivo = QDir(pasta()).filePath(QStringLiteral("loja.db"));
    escreveConfSQL(emPostgres() ? stringConexao() : QStringLiteral("Driver=SQLite;Database=") + arquivo);
    // Two libraries on each start-up list: every step runs, in order.
    QStringList etapas;
    auto& e = Inicio::etapas();
    const int c1 = e.aoCriarPrincipal.registra([&](TFormPrincipal&) { etapas << QStringLiteral("menu a"); });
    const int c2 = e.aoCriarPrincipal.registra([&](TFormPrincipal&) { etapas << QStringLiteral("menu b"); });
    const int l1 = e.AbreLauncher.registra([&] { etapas << QStringLiteral("launcher a"); });
    const int l2 = e.AbreLauncher.registra([&] { etapas << QStringLiteral("launcher b"); });
    const bool iniciou = Inicio::inicia();
    for (int k : {c1, c2})
        e.aoCriarPrincipal.remove(k);
    for (int k : {l1, l2})
        e.AbreLauncher.remove(k);
    ASSERT_TRUE(iniciou);
    EXPECT_EQ(etapas, (QStringList{QStringLiteral("menu a"), QStringLiteral("menu b"), QStringLiteral("launcher a"),
                                   QStringLiteral("launcher b")}));
    ASSERT_TRUE(FormPrincipal);
    EXPECT_TRUE(FormPrincipal->isVisible());
    EXPECT_TRUE(FormPrincipal->windowTitle().contains(QStringLiteral("  Compilação ")));
    EXPECT_TRUE(zv::db::existeTabela(DModulo->Conexao(), QStringLiteral("LogEventos")));
    EXPECT_FALSE(FormPrincipal->ExisteAgendamentoPreVenda());
    EXPECT_EQ(zv::db::Relogio::dataExecucao(), QDate(2026, 3, 16));
    foto(FormPrincipal, QDir(pasta()).filePath(QStringLiteral("principal.png")));
    if (!emPostgres()) {
        EXPECT_TRUE(QFile::exists(arquivo));
    }
}

TEST_F(Inicializacao, SemConfSQLPedeAConexaoEGravaOArquivo)
{
    // Answers the connection dialog as soon as it is up.
    QTimer vigia;
    bool viu = false;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (auto* dlg = qobject_cast<TFrmConexao*>(QApplication::activeModalWidget())) {
            viu = true;
            foto(dlg, QDir(pasta()).filePath(QStringLiteral("conexao.png")));
            dlg->accept(); // the default: the embedded SQLite file
        }
    });
    vigia.start(10);
    ASSERT_TRUE(Inicio::inicia());
    EXPECT_TRUE(viu);
    EXPECT_EQ(mensagens().textos().value(0), QStringLiteral("Configure a Conexão com o Banco SQL Server"));
    const QString conexao = LeConexaoConfSQL();
    EXPECT_EQ(zv::db::ParametrosConexao::deTexto(conexao).banco, zv::pastas::arquivo(QStringLiteral("zivavideze.db")));
}

TEST_F(Inicializacao, ConexaoQueFalhaEncerraSemExporASenha)
{
    escreveConfSQL(QStringLiteral("Driver=PostgreSQL;Host=127.0.0.1;Port=1;Database=x;User ID=u;Password=segredo123"));
    EXPECT_FALSE(Inicio::inicia());
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Não foi possível conectar com o banco de dados.\n   Entre em contato com o suporte do sistema"));
    QFile log(CaminhoLogErro());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray conteudo = log.readAll();
    EXPECT_TRUE(conteudo.contains("TFormPrincipal.AbreConexao"));
    EXPECT_FALSE(conteudo.contains("segredo123"));
}

TEST_F(Inicializacao, SobreMostraADataDoArquivo)
{
    auto* sobre = new TfrmSobre;
    sobre->show();
    EXPECT_EQ(sobre->LblData()->text(), QStringLiteral("01/01/1999")); // "Vorn.exe" is not here
    EXPECT_FALSE(sobre->LblUltCompilacao()->text().isEmpty());
    foto(sobre, QDir(pasta()).filePath(QStringLiteral("sobre.png")));
    sobre->close();
}
