#include "dialogs/busca/BuscaObjeto.h"
#include "dialogs/busca/FrmBuscaPessoa.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/session/EstadoLogin.h"
#include "Tela.h"
#include "domain/tests/TesteDominio.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTimer>

using namespace zv::teste;

namespace {

// People with an address: 1 ANA (customer, CPF 11144477735, phone 99990000), 2 MÁRIO (supplier,
// CNPJ 12345678000190, phone 3333-9999), 3 BETA (maker, also "F"), 4 CARLOS (employee), 6 EDU
// (inactive customer, two phones with 9999), 7 FILIAL CENTRO (branch), 8 GIL (creditor "D"),
// 9 HELENA (patient "X"). 5 DORA is a customer without an address.
class BuscaPessoas : public TesteDominio {
protected:
    void SetUp() override
    {
        TesteDominio::SetUp();
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) VALUES "
                           "(1, 'ANA CLIENTE', 'C', 'F', 'S'), (2, 'MÁRIO FORNECEDOR', 'F', 'J', 'S'), "
                           "(3, 'BETA FABRICA', 'F', 'J', 'S'), (4, 'CARLOS FUNCIONARIO', 'U', 'F', 'S'), "
                           "(5, 'DORA SEM ENDERECO', 'C', 'F', 'S'), (6, 'EDU INATIVO', 'C', 'F', 'N'), "
                           "(7, 'FILIAL CENTRO', 'I', 'J', 'S'), (8, 'GIL CREDOR', 'D', 'F', 'S'), "
                           "(9, 'HELENA PACIENTE', 'X', 'F', 'S')"));
        for (int codigo : {1, 2, 3, 4, 6, 7, 8, 9})
            insere("Endereco", {{"cdPessoa", codigo},
                                {"cdEndereco", codigo},
                                {"nmLogradouro", QStringLiteral("RUA %1").arg(codigo)},
                                {"nrNumero", QString::number(codigo * 10)},
                                {"dsBairro", QStringLiteral("CENTRO")},
                                {"dsCidade", QStringLiteral("CURITIBA")},
                                {"dsUf", QStringLiteral("PR")}});
        sql(QStringLiteral("INSERT INTO P_Fisica (cdPessoa, dsCpf) VALUES (1, '11144477735'), (6, '22233344405')"));
        sql(QStringLiteral("INSERT INTO P_Juridica (cdPessoa, CGC) VALUES (2, '12345678000190'), (3, '11222333000181')"));
        sql(QStringLiteral("INSERT INTO Telefone (cdTelefone, cdPessoa, nrDDD, nmTelefone) VALUES "
                           "(1, 1, '41', '99990000'), (2, 2, '41', '3333-9999'), (3, 6, '41', '9999-1111'), "
                           "(4, 6, '43', '9999-2222'), (5, 5, '41', '99990000')"));
    }

    void TearDown() override
    {
        if (m_dialogo)
            delete m_dialogo.data();
        EstadoLogin().Permissoes = {};
        TesteDominio::TearDown();
    }

    TFormBuscaPessoa* abre(const TTiposPessoas& tipos, const QString& telefone = {}, bool desabilitarAtivos = false,
                           const QString& filtroInicial = {}, int cdOperador = 5)
    {
        m_dialogo = new TFormBuscaPessoa(nullptr, tipos, telefone, m_pessoa, desabilitarAtivos, filtroInicial, cdOperador);
        m_dialogo->show();
        QApplication::setActiveWindow(m_dialogo);
        processa();
        return m_dialogo;
    }

    QStringList nomes() const
    {
        QStringList r;
        for (int i = 0; i < m_dialogo->linhas(); ++i)
            r << m_dialogo->AdoQryConsulta->index(i, 1).data().toString();
        return r;
    }

    // Makes the row of the person current.
    void escolheLinha(const QString& nome)
    {
        const int linha = nomes().indexOf(nome);
        ASSERT_GE(linha, 0) << nome.toStdString();
        m_dialogo->DBGrid1->setCurrentIndex(m_dialogo->AdoQryConsulta->index(linha, 0));
    }

    static void concedeAlterarClientes() { EstadoLogin().Permissoes[0] = {QStringLiteral("11"), {}, QStringLiteral("X"), {}, {}, {}, {}}; }

    QString ativo(int codigo) { return um(QStringLiteral("SELECT dsAtivo FROM Pessoa WHERE cdPessoa = :c"), {{"c", codigo}}).toString(); }

    std::optional<TPessoa> m_pessoa;
    QPointer<TFormBuscaPessoa> m_dialogo;
};

} // namespace

TEST_F(BuscaPessoas, TiposListamOsPapeisCadaPessoaUmaVez)
{
    const struct {
        TTiposPessoas tipos;
        QStringList nomes;
    } casos[] = {
        {{tpFornecedor, tpFabricante}, {QStringLiteral("BETA FABRICA"), QStringLiteral("MÁRIO FORNECEDOR")}},
        {{tpFabricante}, {QStringLiteral("BETA FABRICA"), QStringLiteral("MÁRIO FORNECEDOR")}},
        {{tpCliente}, {QStringLiteral("ANA CLIENTE"), QStringLiteral("EDU INATIVO")}},
        {{tpCredor, tpPaciente, tpFilial}, {QStringLiteral("FILIAL CENTRO"), QStringLiteral("GIL CREDOR"), QStringLiteral("HELENA PACIENTE")}},
        {{tpFuncionario, tpCartao}, {QStringLiteral("CARLOS FUNCIONARIO")}},
        {{}, {}},
    };
    for (const auto& c : casos) {
        abre(c.tipos);
        EXPECT_EQ(nomes(), c.nomes) << c.nomes.join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(m_dialogo->LblListados->text(), QStringLiteral("Listados -> %1").arg(c.nomes.size()));
        delete m_dialogo.data();
    }
}

TEST_F(BuscaPessoas, FiltrosPorModo)
{
    abre({tpCliente, tpFornecedor, tpFabricante});
    auto* grupo = acha<TGrupoOpcoes>(m_dialogo, QStringLiteral("CmbConsulta"));
    ASSERT_NE(grupo, nullptr);
    EXPECT_EQ(grupo->itemAtual(), QStringLiteral("F2 - Nome"));
    EXPECT_TRUE(m_dialogo->DBGrid1->isColumnHidden(6)); // the document column is not shown
    EXPECT_EQ(m_dialogo->AdoQryConsulta->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Endereço"));

    // Name: the beginning, case and accents ignored; a typed "%" stays a pattern.
    const struct {
        int modo;
        const char* texto;
        QStringList nomes;
    } casos[] = {
        {1, "mario", {QStringLiteral("MÁRIO FORNECEDOR")}},
        {1, "%forn", {QStringLiteral("MÁRIO FORNECEDOR")}},
        {1, "FORN", {}},
        {1, "   ", {QStringLiteral("ANA CLIENTE"), QStringLiteral("BETA FABRICA"), QStringLiteral("EDU INATIVO"), QStringLiteral("MÁRIO FORNECEDOR")}},
        {0, "2", {QStringLiteral("MÁRIO FORNECEDOR")}},
        {0, "1", {QStringLiteral("ANA CLIENTE")}}, // equality, not a prefix
        {0, "11144477735", {}},                     // a CPF typed in code mode: past the code range, nobody
        {2, "9999", {QStringLiteral("ANA CLIENTE"), QStringLiteral("EDU INATIVO"), QStringLiteral("MÁRIO FORNECEDOR")}},
        {2, "2222", {QStringLiteral("EDU INATIVO")}},
        {3, "111", {QStringLiteral("ANA CLIENTE")}},
        {3, "11", {QStringLiteral("ANA CLIENTE"), QStringLiteral("BETA FABRICA")}},
        {3, "1234", {QStringLiteral("MÁRIO FORNECEDOR")}},
        {3, "2345", {}}, // the document begins with the text
        {3, "111.444.77", {QStringLiteral("ANA CLIENTE")}}, // typed with its mask's points and dash
        {3, "12.345.678/0001-9", {QStringLiteral("MÁRIO FORNECEDOR")}},
    };
    for (const auto& c : casos) {
        mensagens().limpa();
        m_dialogo->escolheModo(c.modo);
        m_dialogo->EdtConsulta->setText(QString::fromUtf8(c.texto));
        EXPECT_EQ(nomes(), c.nomes) << c.modo << " " << c.texto;
        EXPECT_TRUE(mensagens().textos().isEmpty()) << c.texto << ": " << mensagens().textos().join(u'|').toStdString();
    }

    // A person without an address is never listed, whatever the filter.
    for (int modo : {0, 1, 2, 3}) {
        m_dialogo->escolheModo(modo);
        m_dialogo->EdtConsulta->setText(modo == 0 ? QStringLiteral("5") : modo == 1 ? QStringLiteral("DORA") : QStringLiteral("9999"));
        EXPECT_FALSE(nomes().contains(QStringLiteral("DORA SEM ENDERECO"))) << modo;
    }
    m_dialogo->escolheModo(1);
    m_dialogo->EdtConsulta->setText(QStringLiteral("D"));
    EXPECT_TRUE(nomes().isEmpty());
}

TEST_F(BuscaPessoas, TeclasDeModoESituacao)
{
    abre({tpCliente, tpFornecedor});
    auto* edt = m_dialogo->EdtConsulta;
    digita(edt, QStringLiteral("ANA"));
    EXPECT_EQ(nomes(), QStringList{QStringLiteral("ANA CLIENTE")});

    // F1 clears the name and switches to the code, where letters are refused.
    tecla(edt, Qt::Key_F1);
    EXPECT_EQ(m_dialogo->modo(), 0);
    EXPECT_TRUE(edt->text().isEmpty());
    EXPECT_EQ(nomes().size(), 4);
    digita(edt, QStringLiteral("x6"));
    EXPECT_EQ(edt->text(), QStringLiteral("6"));
    EXPECT_EQ(nomes(), QStringList{QStringLiteral("EDU INATIVO")});

    // Status: inactive ones only, then active ones only.
    tecla(edt, Qt::Key_F2);
    EXPECT_EQ(m_dialogo->modo(), 1);
    m_dialogo->RGAtvInatv->setItemIndex(2);
    m_dialogo->Pesquisa();
    EXPECT_EQ(nomes(), QStringList{QStringLiteral("EDU INATIVO")});
    m_dialogo->RGAtvInatv->setItemIndex(1);
    m_dialogo->Pesquisa();
    EXPECT_EQ(nomes(), (QStringList{QStringLiteral("ANA CLIENTE"), QStringLiteral("BETA FABRICA"), QStringLiteral("MÁRIO FORNECEDOR")}));

    // Enter picks the current row through the person rules and closes.
    tecla(edt, Qt::Key_Down);
    tecla(edt, Qt::Key_Return);
    ASSERT_TRUE(m_pessoa.has_value());
    EXPECT_EQ(m_pessoa->codigo(), 3);
    EXPECT_EQ(m_pessoa->nome(), QStringLiteral("BETA FABRICA"));
    processa();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(m_dialogo.isNull());
}

TEST_F(BuscaPessoas, TelefoneFiltroInicialESituacaoTravada)
{
    // A phone opens in phone mode with it as the filter.
    abre({tpCliente, tpFornecedor}, QStringLiteral("9999"));
    EXPECT_EQ(m_dialogo->modo(), 2);
    EXPECT_EQ(m_dialogo->EdtConsulta->text(), QStringLiteral("9999"));
    EXPECT_EQ(nomes(), (QStringList{QStringLiteral("ANA CLIENTE"), QStringLiteral("EDU INATIVO"), QStringLiteral("MÁRIO FORNECEDOR")}));
    delete m_dialogo.data();

    // With an initial filter too, that filter is the text (still in phone mode).
    abre({tpCliente, tpFornecedor}, QStringLiteral("9999"), false, QStringLiteral("2222"));
    EXPECT_EQ(m_dialogo->modo(), 2);
    EXPECT_EQ(m_dialogo->EdtConsulta->text(), QStringLiteral("2222"));
    EXPECT_EQ(m_dialogo->EdtConsulta->cursorPosition(), 4);
    EXPECT_EQ(nomes(), QStringList{QStringLiteral("EDU INATIVO")});
    delete m_dialogo.data();

    // Locked to the active people: the inactive customer never shows.
    abre({tpCliente}, {}, true);
    EXPECT_EQ(m_dialogo->RGAtvInatv->ItemIndex(), 1);
    EXPECT_FALSE(m_dialogo->RGAtvInatv->isEnabled());
    EXPECT_EQ(nomes(), QStringList{QStringLiteral("ANA CLIENTE")});
}

TEST_F(BuscaPessoas, InativarClienteSoComDireitoEmLinhaDeClienteEAposPergunta)
{
    // Without the right to alter customers the command is not offered and does nothing.
    abre({tpCliente, tpFornecedor}, {}, true);
    escolheLinha(QStringLiteral("ANA CLIENTE"));
    EXPECT_FALSE(m_dialogo->podeInativar());
    EXPECT_FALSE(m_dialogo->MiInativarCliente->isEnabled());
    m_dialogo->MiInativarCliente->trigger();
    m_dialogo->InativarCliente();
    EXPECT_EQ(ativo(1), QStringLiteral("S"));
    EXPECT_TRUE(mensagens().textos().isEmpty());

    // With it: a supplier's row is not offered.
    concedeAlterarClientes();
    escolheLinha(QStringLiteral("MÁRIO FORNECEDOR"));
    EXPECT_FALSE(m_dialogo->MiInativarCliente->isEnabled());
    m_dialogo->InativarCliente();
    EXPECT_EQ(ativo(2), QStringLiteral("S"));
    EXPECT_TRUE(mensagens().textos().isEmpty());

    // A customer's row is offered; "Não" changes nothing.
    escolheLinha(QStringLiteral("ANA CLIENTE"));
    EXPECT_TRUE(m_dialogo->MiInativarCliente->isEnabled());
    mensagens().responde({false});
    m_dialogo->MiInativarCliente->trigger();
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Deseja inativar o cliente ANA CLIENTE?")});
    EXPECT_EQ(ativo(1), QStringLiteral("S"));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM LogEventos")).toInt(), 0);

    // "Sim": inactive, logged for the operator, and gone from the active list at once.
    mensagens().limpa();
    mensagens().responde({true});
    m_dialogo->MiInativarCliente->trigger();
    EXPECT_EQ(ativo(1), QStringLiteral("N"));
    EXPECT_EQ(um(QStringLiteral("SELECT cdUsuario FROM LogEventos WHERE dsLancamento = '1'")).toInt(), 5);
    EXPECT_EQ(nomes(), (QStringList{QStringLiteral("BETA FABRICA"), QStringLiteral("MÁRIO FORNECEDOR")}));
    EXPECT_FALSE(m_dialogo->MiInativarCliente->isEnabled());
    zv::teste::foto(m_dialogo, QStringLiteral("FormBuscaPessoa.png"));
}

// Opened without an operator (as the search facade is called), the event row names the
// logged-in user, never user -1.
TEST_F(BuscaPessoas, InativarSemOperadorRegistraOUsuarioLogado)
{
    concedeAlterarClientes();
    EstadoLogin().cdUsuario = QStringLiteral("9");
    abre({tpCliente}, {}, false, {}, -1);
    escolheLinha(QStringLiteral("ANA CLIENTE"));
    mensagens().responde({true});
    m_dialogo->MiInativarCliente->trigger();
    EXPECT_EQ(ativo(1), QStringLiteral("N"));
    EXPECT_EQ(um(QStringLiteral("SELECT cdUsuario FROM LogEventos WHERE dsLancamento = '1'")).toInt(), 9);
    EstadoLogin().cdUsuario.clear();
}

TEST_F(BuscaPessoas, InativarEmListaVaziaNadaFaz)
{
    concedeAlterarClientes();
    abre({});
    EXPECT_FALSE(m_dialogo->podeInativar());
    m_dialogo->InativarCliente();
    EXPECT_TRUE(mensagens().textos().isEmpty());
}

TEST_F(BuscaPessoas, FachadaDevolveAPessoaEscolhidaOuNada)
{
    // Esc at once: none.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<TFormBuscaPessoa*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d, FormBuscaPessoa.data());
        tecla(d->EdtConsulta, Qt::Key_Escape);
    });
    EXPECT_FALSE(TBuscaObjeto::BuscaPessoa({tpCliente}).has_value());

    // A double click on a row: that person.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<TFormBuscaPessoa*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Pesquisar"));
        EXPECT_EQ(d->EdtConsulta->text(), QStringLiteral("MÁR"));
        ASSERT_EQ(d->linhas(), 1);
        duploClique(d->DBGrid1, d->AdoQryConsulta->index(0, 1));
    });
    const std::optional<TPessoa> p = TBuscaObjeto::BuscaPessoa({tpFornecedor}, {}, false, QStringLiteral("MÁR"));
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->codigo(), 2);
    EXPECT_EQ(p->CPF_CNPJ(), QStringLiteral("12345678000190"));
}

// A person another station deleted after the list was shown: Enter hands back no person of code -1;
// the clerk is told who is gone, the list is read again and the dialog stays for another pick.
TEST_F(BuscaPessoas, PessoaExcluidaPorOutraEstacaoNaoEEscolhida)
{
    abre({tpCliente});
    ASSERT_EQ(nomes(), (QStringList{QStringLiteral("ANA CLIENTE"), QStringLiteral("EDU INATIVO")}));
    escolheLinha(QStringLiteral("ANA CLIENTE"));
    for (const char* tabela : {"Telefone", "P_Fisica", "Endereco", "Pessoa"})
        zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM %1 WHERE cdPessoa = 1").arg(QLatin1String(tabela)));
    mensagens().limpa();
    tecla(m_dialogo->EdtConsulta, Qt::Key_Return);
    processa();
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("A pessoa 1 - ANA CLIENTE não está mais cadastrada")});
    ASSERT_TRUE(m_dialogo && m_dialogo->isVisible());
    EXPECT_FALSE(m_pessoa.has_value());
    EXPECT_EQ(nomes(), QStringList{QStringLiteral("EDU INATIVO")});
    // The next pick is a real one.
    escolheLinha(QStringLiteral("EDU INATIVO"));
    tecla(m_dialogo->EdtConsulta, Qt::Key_Return);
    processa();
    ASSERT_TRUE(m_pessoa.has_value());
    EXPECT_EQ(m_pessoa->codigo(), 6);
}
