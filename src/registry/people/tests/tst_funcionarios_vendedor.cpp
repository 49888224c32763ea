// The seller check of the employee save and the seller-change dialog; the logins of employees made
// inactive or deleted.
#include "TesteFuncionarios.h"

#include <QApplication>
#include <QTimer>
#include <functional>

using namespace zv::teste;

namespace {

// Salesmen ANA (code 1, twelve customers, logins "ANA" and "ANAVENDAS") and BRUNO (2, two
// customers), the inactive salesman CARLA (3) and the cashier DANI (4). The user at the keyboard
// is logged in as "anavendas".
class VendedorFuncionario : public TesteFuncionarios {
protected:
    void SetUp() override
    {
        TesteFuncionarios::SetUp();
        funcionario(1, QStringLiteral("ANA"), 1);
        funcionario(2, QStringLiteral("BRUNO"), 1);
        funcionario(3, QStringLiteral("CARLA"), 1, QStringLiteral("N"));
        funcionario(4, QStringLiteral("DANI"), 2);
        clientes(100, 12, 1);
        clientes(200, 2, 2);
        login(QStringLiteral("ANA"), 1, QStringLiteral("ana123"));
        login(QStringLiteral("ANAVENDAS"), 1, QStringLiteral("vendas1"));
        EstadoLogin().nmUsuario = QStringLiteral("anavendas");
    }

    // Runs `acao`; while it runs, `noDialogo` drives the seller-change dialog when it comes up (and
    // must close it). Answers whether the dialog came up.
    static bool comDialogo(const std::function<void()>& acao, const std::function<void(TfrmAlteraVendedor*)>& noDialogo)
    {
        bool visto = false;
        QTimer espera;
        espera.setInterval(10);
        QObject::connect(&espera, &QTimer::timeout, [&] {
            if (auto* d = qobject_cast<TfrmAlteraVendedor*>(QApplication::activeModalWidget())) {
                espera.stop();
                visto = true;
                noDialogo(d);
            }
        });
        espera.start();
        acao();
        espera.stop();
        return visto;
    }
    // The dialog's choice by name.
    static void escolhe(TfrmAlteraVendedor* d, const QString& nome)
    {
        d->CbxVendedor->setCurrentIndex(d->CbxVendedor->findText(nome));
        processa();
    }
    static QStringList itens(const QComboBox* c)
    {
        QStringList r;
        for (int i = 0; i < c->count(); ++i)
            r << c->itemText(i);
        return r;
    }
    QString ativo(int cd) { return um(QStringLiteral("SELECT dsAtivo FROM Pessoa WHERE cdPessoa = :c"), {{"c", cd}}).toString(); }
    int logins(int cd) { return um(QStringLiteral("SELECT COUNT(*) FROM Senha WHERE cdPessoa = :c"), {{"c", cd}}).toInt(); }
    QStringList perguntas()
    {
        QStringList r;
        for (const auto& m : mensagens().registros())
            if (m.tipo == zv::Mensagens::Tipo::Pergunta)
                r << m.texto;
        return r;
    }
    // Unchecks "Ativo" of the employee being changed.
    void inativa() { m_tela->CkbAtivosD->setChecked(false); }
};

const QStringList dozeVezes(const QString& v) { return QStringList(12, v); }

} // namespace

// The store deactivates ANA, moves her twelve customers to BRUNO in the dialog, and ANA can no
// longer log in; the login the user works under stays.
TEST_F(VendedorFuncionario, InativarVendedoraMoveOsClientesERemoveSeusLogins)
{
    ASSERT_TRUE(entra(QStringLiteral("ANA"), QStringLiteral("ana123")));
    ASSERT_NE(abreFuncionarios(), nullptr);
    altera(1);
    inativa();
    mensagens().responde({true, true});
    const bool dialogo = comDialogo([this] { clica("BtnMdSalvar"); }, [](TfrmAlteraVendedor* d) {
        EXPECT_EQ(d->Edit1->text(), QStringLiteral("ANA"));
        EXPECT_EQ(d->Edit2->text(), QStringLiteral("1"));
        EXPECT_EQ(d->lblInf->text(), QStringLiteral("Quantidade de clientes afetados com esta mudança: 12"));
        // Neither ANA herself, nor the inactive salesman, nor the cashier.
        EXPECT_EQ(itens(d->CbxVendedor), (QStringList{"BRUNO"}));
        // Confirming without a choice only tells the user to choose.
        zv::teste::clica(d->BtnMdSalvar);
        EXPECT_TRUE(d->isVisible());
        escolhe(d, QStringLiteral("BRUNO"));
        EXPECT_EQ(d->EdtCdVendedor->text(), QStringLiteral("2"));
        foto(d, QStringLiteral("funcionarios_altera_vendedor.png"));
        zv::teste::clica(d->BtnMdSalvar);
    });
    processa();
    ASSERT_TRUE(dialogo);
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Por favor selecione um vendedor antes de confimar a alteração.")));
    const QStringList p = perguntas();
    ASSERT_EQ(p.size(), 2);
    EXPECT_TRUE(p[0].startsWith(QStringLiteral("Este funcionário está sendo definido como inativo")));
    EXPECT_EQ(p[1], QStringLiteral("Este funcionário está definido como vendedor em 12 clientes.\rDeseja substituir o vendedor nos "
                                   "clientes relacionados à ANA?\rClique \"Sim\" para fazer a substituição automática ou \"Não\" "
                                   "para fazer a substituição manual no cadastro de clientes."));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Alteração Ok!"));
    EXPECT_EQ(m_tela->Status, TFrmMdCadastro::Padrao);

    EXPECT_EQ(vendedores(100, 12), dozeVezes(QStringLiteral("2")));
    EXPECT_EQ(vendedores(200, 2), (QStringList{"2", "2"}));
    EXPECT_EQ(ativo(1), QStringLiteral("N"));
    EXPECT_FALSE(entra(QStringLiteral("ANA"), QStringLiteral("ana123")));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Permissao WHERE dsNome = 'ANA'")).toInt(), 0);
    EXPECT_TRUE(entra(QStringLiteral("ANAVENDAS"), QStringLiteral("vendas1")));
    EXPECT_EQ(eventos(), (QStringList{"Alteração de funcionário|1|1|7"}));
}

// A failing employee update takes the customers' move with it: they keep ANA, and so do her logins.
TEST_F(VendedorFuncionario, FalhaDaAlteracaoDesfazATrocaDosClientes)
{
    recusa(QStringLiteral("Pessoa"), QStringLiteral("UPDATE"));
    ASSERT_NE(abreFuncionarios(), nullptr);
    altera(1);
    inativa();
    mensagens().responde({true, true});
    ASSERT_TRUE(comDialogo([this] { clica("BtnMdSalvar"); }, [](TfrmAlteraVendedor* d) {
        escolhe(d, QStringLiteral("BRUNO"));
        zv::teste::clica(d->BtnMdSalvar);
    }));
    processa();
    EXPECT_TRUE(mensagens().ultimo().startsWith(QStringLiteral("Não foi possivel alterar os dados! "))) << mensagens().ultimo().toStdString();
    EXPECT_EQ(vendedores(100, 12), dozeVezes(QStringLiteral("1")));
    EXPECT_EQ(ativo(1), QStringLiteral("S"));
    EXPECT_TRUE(entra(QStringLiteral("ANA"), QStringLiteral("ana123")));
    EXPECT_TRUE(eventos().isEmpty());
    // What was typed stays for another try.
    EXPECT_EQ(m_tela->Status, TFrmMdCadastro::Alterar);
    EXPECT_FALSE(m_tela->CkbAtivosD->isChecked());
}

// Every way of declining the check writes nothing: neither the customers nor the employee change,
// and the screen stays in change mode.
TEST_F(VendedorFuncionario, RecusarAVerificacaoNaoGravaNada)
{
    enum Dialogo { Nenhum, Cancela, Esc, SemOutroVendedor };
    const struct {
        const char* caso;
        std::initializer_list<bool> respostas;
        Dialogo dialogo;
    } casos[] = {
        {"não ao aviso de senha", {false}, Nenhum},
        {"não à substituição", {true, false}, Nenhum},
        {"cancela o diálogo", {true, true}, Cancela},
        {"fecha o diálogo com Esc", {true, true}, Esc},
        {"nenhum outro vendedor ativo", {true, true}, SemOutroVendedor},
    };
    ASSERT_NE(abreFuncionarios(), nullptr);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        sql(QStringLiteral("UPDATE Pessoa SET dsAtivo = :a WHERE cdPessoa = 2"),
            {{"a", c.dialogo == SemOutroVendedor ? QStringLiteral("N") : QStringLiteral("S")}});
        mensagens().limpa();
        altera(1);
        inativa();
        mensagens().responde(c.respostas);
        const bool visto = comDialogo([this] { clica("BtnMdSalvar"); }, [&](TfrmAlteraVendedor* d) {
            switch (c.dialogo) {
            case SemOutroVendedor:
                EXPECT_EQ(d->CbxVendedor->count(), 0);
                zv::teste::clica(d->BtnMdSalvar);
                EXPECT_TRUE(d->isVisible());
                zv::teste::clica(d->BitBtn1);
                break;
            case Esc:
                tecla(d, Qt::Key_Escape);
                break;
            default:
                zv::teste::clica(d->BitBtn1);
                break;
            }
        });
        processa();
        EXPECT_EQ(visto, c.dialogo != Nenhum);
        EXPECT_EQ(m_tela->Status, TFrmMdCadastro::Alterar);
        EXPECT_TRUE(m_tela->cdAlteraVend.isEmpty());
        EXPECT_FALSE(mensagens().contem(QStringLiteral("Alteração Ok!")));
        EXPECT_EQ(vendedores(100, 12), dozeVezes(QStringLiteral("1")));
        EXPECT_EQ(ativo(1), QStringLiteral("S"));
        EXPECT_EQ(logins(1), 2);
        clica("BtnMdCancelar");
        processa();
    }
    EXPECT_TRUE(eventos().isEmpty());
}

// Which saves of a change ask what: an active salesman nothing; an employee who is not (or no
// longer) a salesman but still serves customers is offered the move; an inactive one without
// customers only gets the login warning.
TEST_F(VendedorFuncionario, PerguntasDeCadaAlteracao)
{
    clientes(300, 2, 4);
    const struct {
        const char* caso;
        int codigo;
        bool inativa;
        const char* cargo; // the position chosen before saving; null keeps it
        std::initializer_list<bool> respostas; // Yes to the login warning, No to the move
        int perguntas;
        bool salva;
    } casos[] = {
        {"vendedor ativo sem mudança", 1, false, nullptr, {}, 0, true},
        {"caixa que ainda atende clientes", 4, false, nullptr, {false}, 1, false},
        {"vendedora que passa a gerente", 1, false, "Gerente", {false}, 1, false},
        {"vendedor inativo sem clientes", 3, true, nullptr, {true}, 1, true},
    };
    ASSERT_NE(abreFuncionarios(), nullptr);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        mensagens().limpa();
        altera(c.codigo);
        if (c.inativa)
            inativa();
        if (c.cargo)
            m_tela->CbxCargo->setCurrentIndex(m_tela->CbxCargo->findText(QString::fromUtf8(c.cargo)));
        mensagens().responde(c.respostas);
        EXPECT_FALSE(comDialogo([this] { clica("BtnMdSalvar"); }, [](TfrmAlteraVendedor* d) { d->reject(); }));
        processa();
        EXPECT_EQ(perguntas().size(), c.perguntas);
        EXPECT_EQ(mensagens().contem(QStringLiteral("Alteração Ok!")), c.salva);
        if (!c.salva)
            clica("BtnMdCancelar");
        processa();
    }
    EXPECT_EQ(vendedores(300, 2), (QStringList{"4", "4"}));
}

// Deleting an employee, or only deactivating him under cloud synchronisation, removes his logins
// with their rights (the current user's own login stays); a refused delete keeps everything. An
// employee still named elsewhere (customers naming her as their salesman, the login the current user
// works under) is not deleted: only the deletion of an employee nothing names goes through.
struct CasoExclusao {
    const char* caso;
    bool nuvem;
    bool recusada;
    int linhas; // rows of ANA left in each person table
    const char* ativo;
    bool entraAna;
    const char* mensagem;
    // ANA named by nothing: her customers moved to BRUNO, the user at the keyboard logged in as BRUNO.
    bool livre = false;
    // The database refuses deleting the person (an error no look of the program foresees).
    bool bancoRecusa = false;
};

class ExclusaoFuncionario : public VendedorFuncionario, public ::testing::WithParamInterface<CasoExclusao> {};

TEST_P(ExclusaoFuncionario, RemoveOsLoginsDoFuncionario)
{
    const CasoExclusao& c = GetParam();
    sql(QStringLiteral("INSERT INTO Telefone (cdTelefone, cdPessoa, nmTelefone) VALUES (1, 1, '3232-1000')"));
    EstadoLogin().SyncProdutoNuvem = c.nuvem;
    EstadoLogin().dsIPMaquinaVirtual = c.nuvem ? QStringLiteral("nuvem.loja.example") : QString();
    if (c.bancoRecusa)
        recusa(QStringLiteral("Pessoa"), QStringLiteral("DELETE"));
    if (c.livre) {
        sql(QStringLiteral("UPDATE Cliente SET cdPessoa_1 = 2 WHERE cdPessoa_1 = 1"));
        login(QStringLiteral("BRUNO"), 2, QStringLiteral("bruno1"));
        EstadoLogin().nmUsuario = QStringLiteral("bruno");
    }
    ASSERT_NE(abreFuncionarios(), nullptr);
    mostra(1);
    mensagens().responde({true});
    clica("BtnMdExcluir");
    processa();
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Confirma a exclusão deste funcionário?")));
    EXPECT_EQ(mensagens().ultimo(), QString::fromUtf8(c.mensagem));
    EXPECT_EQ(ativo(1), QString::fromUtf8(c.ativo));
    EXPECT_EQ(entra(QStringLiteral("ANA"), QStringLiteral("ana123")), c.entraAna);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Permissao WHERE dsNome = 'ANA'")).toInt(), c.entraAna ? 1 : 0);
    // The current user's login stays; ANA's other one goes with her (and stays when she does).
    EXPECT_EQ(entra(QStringLiteral("ANAVENDAS"), QStringLiteral("vendas1")), !c.livre || c.recusada);
    if (c.livre)
        EXPECT_TRUE(entra(QStringLiteral("BRUNO"), QStringLiteral("bruno1")));
    for (const char* tabela : {"Pessoa", "P_Fisica", "Endereco", "Telefone", "Funcionario"})
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE cdPessoa = 1").arg(QLatin1String(tabela))).toInt(), c.linhas)
            << tabela;
    EXPECT_EQ(eventos(), c.recusada ? QStringList() : QStringList{"Exclusão de funcionário|1|1|7"});
    // The list is read again and shows its first row.
    EXPECT_EQ(m_tela->linhaAtual(), 0);
}

INSTANTIATE_TEST_SUITE_P(Casos, ExclusaoFuncionario,
                         ::testing::Values(CasoExclusao{"exclusao", false, false, 0, "", false, "Funcionário excluído com sucesso!", true},
                                           CasoExclusao{"inativacao_nuvem", true, false, 1, "N", false,
                                                        "Funcionário excluído com sucesso!"},
                                           CasoExclusao{"recusada_pelo_banco", false, true, 1, "S", true,
                                                        "Você não pode excluir este funcionário!", true, true},
                                           CasoExclusao{"recusada_em_uso", false, true, 1, "S", true,
                                                        "Você não pode excluir este funcionário!"}),
                         [](const ::testing::TestParamInfo<CasoExclusao>& i) { return std::string(i.param.caso); });

// The replacement chosen in the dialog is deleted or made inactive by another station before the
// change is confirmed: the change is refused naming him, no customer and nothing of ANA changes,
// and the screen stays in change for another choice.
TEST_F(VendedorFuncionario, SubstitutoExcluidoOuInativadoPorOutraEstacao)
{
    QStringList exclusao;
    for (const char* tabela : {"P_Fisica", "Endereco", "Funcionario", "Pessoa"})
        exclusao << QStringLiteral("DELETE FROM %1 WHERE cdPessoa = 5").arg(QLatin1String(tabela));
    const struct {
        const char* caso;
        QStringList comandos;
        const char* recusa;
    } casos[] = {
        {"excluído", exclusao, "O vendedor 5 - EDU foi excluído por outra estação. Nada foi gravado; escolha outro vendedor."},
        {"inativado", {QStringLiteral("UPDATE Pessoa SET dsAtivo = 'N' WHERE cdPessoa = 5")},
         "O vendedor 5 - EDU não está mais ativo. Nada foi gravado; escolha outro vendedor."},
    };
    ASSERT_NE(abreFuncionarios(), nullptr);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        for (const QString& comando : exclusao)
            sql(comando);
        funcionario(5, QStringLiteral("EDU"), 1);
        mensagens().limpa();
        altera(1);
        inativa();
        mensagens().responde({true, true});
        ASSERT_TRUE(comDialogo([this] { clica("BtnMdSalvar"); }, [&](TfrmAlteraVendedor* d) {
            escolhe(d, QStringLiteral("EDU"));
            for (const QString& comando : c.comandos)
                zv::db::executa(outraEstacao(), comando);
            zv::teste::clica(d->BtnMdSalvar);
        }));
        processa();
        EXPECT_EQ(mensagens().ultimo(), QString::fromUtf8(c.recusa));
        EXPECT_FALSE(mensagens().contem(QStringLiteral("Alteração Ok!")));
        EXPECT_EQ(vendedores(100, 12), dozeVezes(QStringLiteral("1")));
        EXPECT_EQ(ativo(1), QStringLiteral("S"));
        EXPECT_EQ(logins(1), 2);
        EXPECT_EQ(m_tela->Status, TFrmMdCadastro::Alterar);
        clica("BtnMdCancelar");
        processa();
    }
    EXPECT_TRUE(eventos().isEmpty());
}
