#include "admin/RegistroAdmin.h"
#include "admin/usuarios/CdSenha.h"
#include "admin/usuarios/GradePermissoes.h"
#include "admin/usuarios/PermissoesUsuario.h"
#include "TestePrincipal.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/data/SenhaUsuario.h"
#include "frame/session/CatalogoPermissoes.h"
#include "frame/shell/PedeSenha.h"
#include "frame/util/Cifra.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/db/Consulta.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/Esquema.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>

using namespace zv::teste;
using namespace zv::admin::usuarios;

namespace {

QString textoOuTraco(const QVariant& v) { return v.isNull() || v.toString().isEmpty() ? QStringLiteral("-") : v.toString(); }

} // namespace

// The main window with the administration screens, three employees (one inactive) and the
// administrator "ADM" created as on the first access (password 2468, every right).
class CadastroSenhas : public TestePrincipal {
protected:
    void SetUp() override
    {
        TestePrincipal::SetUp();
        if (!TemTela(QStringLiteral("MiSenhas")))
            zv::admin::registraTelas();
        m_termina = TFrmPedeSenha::TerminaAplicacao;
        TFrmPedeSenha::TerminaAplicacao = [] {};
        sql("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) VALUES (1, 'ANA LIMA', 'U', 'F', 'S'), "
            "(2, 'JOAO SILVA', 'U', 'F', 'S'), (3, 'BETO SAIU', 'U', 'F', 'N'), (4, 'MARIA COSTA', 'U', 'F', 'S')");
        sql("INSERT INTO Funcionario (cdPessoa, nmFuncionario) VALUES (1, 'ANA LIMA'), (2, 'JOAO SILVA'), "
            "(3, 'BETO SAIU'), (4, 'MARIA COSTA')");
        ASSERT_TRUE(SenhaUsuario::criaAdministrador(db(), QStringLiteral("2468")));
    }
    void TearDown() override
    {
        LiberaTravaInstancia();
        TFrmPedeSenha::TerminaAplicacao = m_termina;
        TestePrincipal::TearDown();
    }

    void sql(const char* comando, zv::db::Parametros p = {}) { zv::db::executa(db(), QString::fromUtf8(comando), p); }
    QVariant um(const QString& consulta, zv::db::Parametros p = {}) { return zv::db::escalar(db(), consulta, p); }

    void usuario(const QString& nome, const QString& senha, int cdPessoa)
    {
        zv::db::executa(db(), QStringLiteral("INSERT INTO Senha (cdPessoa, dsNome, dsSenha) VALUES (:c, :n, :s)"),
                        {{"c", cdPessoa}, {"n", nome}, {"s", SenhaUsuario::geraHash(senha)}});
    }
    // One stored row: `valores` holds the texts of dsIncluir, dsAlterar, dsExcluir, dsImprimir and
    // dsBaixa separated by blanks ("-" for none).
    void permissao(const QString& nome, int tag, const QString& valores = QStringLiteral("- - - - -"))
    {
        const QStringList v = valores.split(QLatin1Char(' '));
        auto valor = [&](int i) { return v[i] == QLatin1String("-") ? QVariant(QMetaType(QMetaType::QString)) : QVariant(v[i]); };
        zv::db::executa(db(),
                        QStringLiteral("INSERT INTO Permissao (dsNome, nrTag, dsIncluir, dsAlterar, dsExcluir, dsImprimir, "
                                       "dsBaixa, dsVisualizar) VALUES (:n, :t, :i, :a, :e, :p, :b, 'X')"),
                        {{"n", nome}, {"t", tag}, {"i", valor(0)}, {"a", valor(1)}, {"e", valor(2)}, {"p", valor(3)}, {"b", valor(4)}});
    }
    // The user's rows as "tag N A E I B V", in tag order ("-" for an empty column).
    QStringList linhas(const QString& nome)
    {
        zv::db::Consulta q(db(), QStringLiteral("SELECT nrTag, dsIncluir, dsAlterar, dsExcluir, dsImprimir, dsBaixa, dsVisualizar "
                                                "FROM Permissao WHERE dsNome = :n ORDER BY nrTag"));
        q.executa({{"n", nome}});
        QStringList r;
        while (q.proxima()) {
            QStringList l{q.valor(0).toString()};
            for (int i = 1; i < 7; ++i)
                l << textoOuTraco(q.valor(i));
            r << l.join(QLatin1Char(' '));
        }
        return r;
    }
    // The login state of a user as the login fills it (his name and his rows in the vector).
    void logaComo(const QString& nome)
    {
        EstadoLogin() = TEstadoLogin();
        const SenhaUsuario::Usuario u = SenhaUsuario::le(db(), nome);
        EstadoLogin().nmUsuario = nome;
        EstadoLogin().cdUsuario = QString::number(u.cdPessoa);
        int i = 0;
        SenhaUsuario::lePermissoes(db(), nome, [&i](const SenhaUsuario::LinhaPermissao& l) {
            EstadoLogin().Permissoes[i++] = l;
            return true;
        });
    }
    // Logs in through the login window, as the user does.
    void entra(const QString& nome, const QString& senha)
    {
        p->show();
        // The second login is a user switch, as from the menu.
        if (m_logado)
            TrocaUsuario(*p);
        else
            AbreLogin(*p);
        m_logado = true;
        processa();
        ASSERT_FALSE(FrmPedeSenha.isNull());
        FrmPedeSenha->editUsuario()->lineEdit()->setText(nome);
        FrmPedeSenha->EditSenha()->setText(senha);
        tecla(FrmPedeSenha->EditSenha(), Qt::Key_Return);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Opens the screen from its menu item.
    TFrmCdSenha* abre()
    {
        p->show();
        QApplication::setActiveWindow(p);
        item(QStringLiteral("MiSenhas"))->trigger();
        processa();
        auto* f = qobject_cast<TFrmCdSenha*>(TelaAberta(QStringLiteral("MiSenhas")));
        EXPECT_NE(f, nullptr);
        return f;
    }
    // Opens a user of the list on the data page, as Enter in the list does.
    void mostra(TFrmCdSenha* f, const QString& nome)
    {
        f->PgCtrolMdCadastro->setCurrentWidget(f->TBSheetMdCadastroConsulta);
        ASSERT_TRUE(f->LocalizaConsulta(QStringLiteral("Nome"), nome)) << nome.toStdString();
        tecla(f->DBGrid1, Qt::Key_Return);
        ASSERT_EQ(f->PgCtrolMdCadastro->currentWidget(), f->TBSheetMdCadastroDados);
    }
    QCheckBox* tela(TFrmCdSenha* f, int tag) { return f->PageControl1->caixaTela(tag); }
    QCheckBox* coluna(TFrmCdSenha* f, int tag, char letra) { return f->PageControl1->caixaColuna(tag, QLatin1Char(letra)); }
    // Every screen and column box that is ticked, as "tag" and "tag+letter".
    QStringList marcadas(TFrmCdSenha* f)
    {
        QStringList r;
        for (const auto& item : CatalogoPermissoes::itens()) {
            if (QCheckBox* c = tela(f, item.tag); c && c->isChecked())
                r << QString::number(item.tag);
            for (char l : Letras)
                if (QCheckBox* c = coluna(f, item.tag, l); c && c->isChecked())
                    r << QString::number(item.tag) + QLatin1Char(l);
        }
        return r;
    }
    int eventos(const QString& texto)
    {
        return um(QStringLiteral("SELECT COUNT(*) FROM LogEventos WHERE dsEvento = :t AND cdOpcao = '13'"), {{"t", texto}}).toInt();
    }

    std::function<void()> m_termina;
    bool m_logado = false;
};

// The administrator creates JOAO with the customer registry rights only; JOAO then logs in, is
// refused the products and opens the customers; the creation is in the event log.
TEST_F(CadastroSenhas, AdministradorCriaUsuarioQueSoAcessaClientes)
{
    entra(QStringLiteral("ADM"), QStringLiteral("2468"));
    ASSERT_EQ(EstadoLogin().nmUsuario, QStringLiteral("ADM"));
    TFrmCdSenha* f = abre();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(item(QStringLiteral("MiSenhas"))->isEnabled());
    // Only the list at first: Novo waits for a user to be opened.
    EXPECT_EQ(f->PgCtrolMdCadastro->currentWidget(), f->TBSheetMdCadastroConsulta);
    EXPECT_FALSE(f->BtnMdNovo->isEnabled());
    foto(f, QStringLiteral("cdsenha-lista.png"));
    mostra(f, QStringLiteral("ADM"));
    EXPECT_TRUE(f->EditSenha->text().isEmpty());
    foto(f, QStringLiteral("cdsenha-adm.png"));

    mensagens().responde({false}); // not the same rights as ADM
    clica(f->BtnMdNovo);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Deseja manter as mesmas permissões?"));
    EXPECT_TRUE(marcadas(f).isEmpty());
    EXPECT_FALSE(f->GbAlteraSenha->isVisible());
    f->CbxFun->setCurrentIndex(f->CbxFun->findText(QStringLiteral("JOAO SILVA")));
    EXPECT_EQ(f->CbxCodigo->currentText(), QStringLiteral("2"));
    // The code list moved with the keyboard takes the name with it: code and name never disagree,
    // and the login is stored for the employee shown.
    f->CbxCodigo->setFocus();
    tecla(f->CbxCodigo, f->CbxCodigo->currentIndex() > 0 ? Qt::Key_Up : Qt::Key_Down);
    EXPECT_NE(f->CbxCodigo->currentText(), QStringLiteral("2"));
    EXPECT_EQ(f->CbxFun->currentIndex(), f->CbxCodigo->currentIndex());
    EXPECT_NE(f->CbxFun->currentText(), QStringLiteral("JOAO SILVA"));
    f->CbxCodigo->setCurrentIndex(f->CbxCodigo->findText(QStringLiteral("2")));
    EXPECT_EQ(f->CbxFun->currentText(), QStringLiteral("JOAO SILVA"));
    digita(f->EditUsuario, QStringLiteral("JO4AO"));
    EXPECT_EQ(f->EditUsuario->text(), QStringLiteral("JOAO")); // digits are dropped
    digita(f->EditSenha, QStringLiteral("1357-"));
    EXPECT_EQ(f->lblSenha->text(), QStringLiteral("Forte"));
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(tela(f, 11)), static_cast<QAbstractButton*>(coluna(f, 11, 'N')),
                               static_cast<QAbstractButton*>(coluna(f, 11, 'A')), static_cast<QAbstractButton*>(coluna(f, 11, 'E')),
                               static_cast<QAbstractButton*>(coluna(f, 11, 'I'))})
        clica(b);
    foto(f, QStringLiteral("cdsenha-novo.png"));
    mensagens().limpa();
    mensagens().responde({false}); // no further similar user
    clica(f->BtnMdSalvar);
    EXPECT_EQ(mensagens().textos(),
              QStringList{QStringLiteral("Inclusão ok!\nDeseja cadastrar outro usuário semelhante a este?")});
    EXPECT_EQ(f->Status, TFrmMdCadastro::Padrao);
    EXPECT_EQ(f->EditUsuario->text(), QStringLiteral("JOAO"));

    const QString hash = um(QStringLiteral("SELECT dsSenha FROM Senha WHERE dsNome = 'JOAO'")).toString();
    EXPECT_TRUE(SenhaUsuario::ehHash(hash));
    EXPECT_TRUE(SenhaUsuario::confere(QStringLiteral("1357-"), hash));
    EXPECT_EQ(um(QStringLiteral("SELECT cdPessoa FROM Senha WHERE dsNome = 'JOAO'")).toInt(), 2);
    EXPECT_EQ(linhas(QStringLiteral("JOAO")), QStringList{QStringLiteral("11 X X X X - X")});
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Permissao WHERE dsNome = 'JOAO' AND dsSenha IS NOT NULL")).toInt(), 0);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM LogEventos WHERE dsEvento = 'inclusão de senha do usuário: JOAO' "
                                "AND cdOpcao = '13' AND dsLancamento = '2' AND cdUsuario = 0")).toInt(), 1);

    fecha(QStringLiteral("MiSenhas"));
    EXPECT_TRUE(item(QStringLiteral("MiSenhas"))->isEnabled());

    TestePrincipal::tela(QStringLiteral("MiProdutos"));
    TestePrincipal::tela(QStringLiteral("MiClientes"));
    entra(QStringLiteral("JOAO"), QStringLiteral("1357-"));
    ASSERT_EQ(EstadoLogin().nmUsuario, QStringLiteral("JOAO"));
    mensagens().limpa();
    item(QStringLiteral("MiProdutos"))->trigger();
    processa();
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Acesso Negado!")});
    EXPECT_EQ(TelaAberta(QStringLiteral("MiProdutos")), nullptr);
    item(QStringLiteral("MiClientes"))->trigger();
    processa();
    EXPECT_NE(TelaAberta(QStringLiteral("MiClientes")), nullptr);
    // Nor may JOAO open the user registry.
    item(QStringLiteral("MiSenhas"))->trigger();
    processa();
    EXPECT_EQ(TelaAberta(QStringLiteral("MiSenhas")), nullptr);
}

// A password with points and commas is kept as typed (no amount rewriting), so the user types it
// back at the login as he was given it.
TEST_F(CadastroSenhas, SenhaComPontoEVirgulaGuardadaComoDigitada)
{
    entra(QStringLiteral("ADM"), QStringLiteral("2468"));
    ASSERT_EQ(EstadoLogin().nmUsuario, QStringLiteral("ADM"));
    TFrmCdSenha* f = abre();
    ASSERT_NE(f, nullptr);
    mostra(f, QStringLiteral("ADM"));
    mensagens().responde({false});
    clica(f->BtnMdNovo);
    f->CbxFun->setCurrentIndex(f->CbxFun->findText(QStringLiteral("JOAO SILVA")));
    digita(f->EditUsuario, QStringLiteral("JOAO"));
    digita(f->EditSenha, QStringLiteral("1,234.5"));
    EXPECT_EQ(f->EditSenha->text(), QStringLiteral("1,234.5"));
    clica(tela(f, 11));
    mensagens().responde({false});
    clica(f->BtnMdSalvar);
    ASSERT_EQ(f->Status, TFrmMdCadastro::Padrao) << mensagens().textos().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(SenhaUsuario::confere(QStringLiteral("1,234.5"),
                                      um(QStringLiteral("SELECT dsSenha FROM Senha WHERE dsNome = 'JOAO'")).toString()));
}

// The registry's password boxes take the 15 characters every password box takes, and keep the
// password whole: a new user's password of ten digits and his own change to twelve open the login
// with all of them, neither with their first six.
TEST_F(CadastroSenhas, SenhasLongasDoCadastroEntramInteiras)
{
    entra(QStringLiteral("ADM"), QStringLiteral("2468"));
    ASSERT_EQ(EstadoLogin().nmUsuario, QStringLiteral("ADM"));
    TFrmCdSenha* f = abre();
    ASSERT_NE(f, nullptr);
    mostra(f, QStringLiteral("ADM"));
    mensagens().responde({false});
    clica(f->BtnMdNovo);
    f->CbxFun->setCurrentIndex(f->CbxFun->findText(QStringLiteral("JOAO SILVA")));
    digita(f->EditUsuario, QStringLiteral("JOAO"));
    digita(f->EditSenha, QStringLiteral("1234567890123456"));
    EXPECT_EQ(f->EditSenha->text(), QStringLiteral("123456789012345"));
    f->EditSenha->clear();
    digita(f->EditSenha, QStringLiteral("9753102468"));
    clica(tela(f, 11));
    mensagens().responde({false}); // no further similar user
    clica(f->BtnMdSalvar);
    ASSERT_EQ(f->Status, TFrmMdCadastro::Padrao) << mensagens().textos().join(QLatin1Char('|')).toStdString();

    // JOAO changes his own password in the registry to twelve digits.
    permissao(QStringLiteral("JOAO"), 51, QStringLiteral("- X - - -"));
    logaComo(QStringLiteral("JOAO"));
    f->AtualizaConsulta();
    mostra(f, QStringLiteral("JOAO"));
    clica(f->BtnMdAlterar);
    ASSERT_EQ(f->Status, TFrmMdCadastro::Alterar);
    for (QLineEdit* caixa : {f->EdtAtual, f->EdtNova, f->EdtConfirma}) {
        digita(caixa, QStringLiteral("1234567890123456"));
        EXPECT_EQ(caixa->text(), QStringLiteral("123456789012345")) << caixa->objectName().toStdString();
        caixa->clear();
    }
    digita(f->EdtAtual, QStringLiteral("9753102468"));
    digita(f->EdtNova, QStringLiteral("864213579000"));
    digita(f->EdtConfirma, QStringLiteral("864213579000"));
    mensagens().limpa();
    clica(f->BtnMdSalvar);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Alteração Ok!")});
    fecha(QStringLiteral("MiSenhas"));

    for (const char* recusada : {"9753102468", "864213"}) {
        EstadoLogin().nmUsuario.clear();
        entra(QStringLiteral("JOAO"), QString::fromLatin1(recusada));
        EXPECT_NE(EstadoLogin().nmUsuario, QStringLiteral("JOAO")) << recusada;
        EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Acesso Negado!")) << recusada;
        FrmPedeSenha->close();
    }
    entra(QStringLiteral("JOAO"), QStringLiteral("864213579000"));
    EXPECT_EQ(EstadoLogin().nmUsuario, QStringLiteral("JOAO"));
}

// An editor grants only rights he holds: the boxes of the others stay locked, "Acesso Total" skips
// them, and a save that would still grant one (rights copied from another user) is refused.
TEST_F(CadastroSenhas, EditorSoConcedeDireitosQuePossui)
{
    usuario(QStringLiteral("MARIA"), QStringLiteral("1111"), 4);
    permissao(QStringLiteral("MARIA"), 51, QStringLiteral("X X X - -"));
    permissao(QStringLiteral("MARIA"), 11, QStringLiteral("X X - - -"));
    permissao(QStringLiteral("MARIA"), 12);
    usuario(QStringLiteral("ANA"), QStringLiteral("2222"), 1);
    permissao(QStringLiteral("ANA"), 11, QStringLiteral("X X X X -"));
    permissao(QStringLiteral("ANA"), 19, QStringLiteral("X X X X -"));
    logaComo(QStringLiteral("MARIA"));

    TFrmCdSenha* f = abre();
    ASSERT_NE(f, nullptr);
    mostra(f, QStringLiteral("ANA"));
    // Copying ANA's rights would hand out products and deleting customers, which MARIA lacks.
    mensagens().responde({true});
    clica(f->BtnMdNovo);
    EXPECT_EQ(marcadas(f), (QStringList{"11", "11N", "11A", "11E", "11I", "19", "19N", "19A", "19E", "19I"}));
    EXPECT_TRUE(tela(f, 11)->isEnabled());
    EXPECT_TRUE(coluna(f, 11, 'A')->isEnabled());
    EXPECT_FALSE(coluna(f, 11, 'E')->isEnabled());
    EXPECT_FALSE(tela(f, 19)->isEnabled());
    EXPECT_FALSE(tela(f, 52)->isEnabled());
    foto(f, QStringLiteral("cdsenha-editor-limitado.png"));
    f->CbxFun->setCurrentIndex(f->CbxFun->findText(QStringLiteral("JOAO SILVA")));
    f->EditUsuario->setText(QStringLiteral("PEDRO"));
    f->EditSenha->setText(QStringLiteral("3333"));
    mensagens().limpa();
    clica(f->BtnMdSalvar);
    ASSERT_EQ(mensagens().registros().size(), 1u);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Você só pode conceder permissões que você mesmo possui:\n"
                                                   "11 Clientes (Excluir)\n11 Clientes (Imprimir)\n19 Produtos\n"
                                                   "19 Produtos (Novo)\n19 Produtos (Alterar)\n19 Produtos (Excluir)\n"
                                                   "19 Produtos (Imprimir)"));
    EXPECT_EQ(f->Status, TFrmMdCadastro::Novo);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Senha WHERE dsNome = 'PEDRO'")).toInt(), 0);

    // "Acesso Total" from nothing gives exactly what MARIA holds.
    clica(f->BtnNenhum);
    EXPECT_EQ(marcadas(f), (QStringList{"11E", "11I", "19", "19N", "19A", "19E", "19I"})); // hers to clear only
    clica(f->BtnMdCancelar);
    mensagens().responde({false});
    clica(f->BtnMdNovo);
    clica(f->BtnTotal);
    EXPECT_EQ(marcadas(f), (QStringList{"11", "11N", "11A", "12", "51"})); // the users' entry offers no write mode
    f->CbxFun->setCurrentIndex(f->CbxFun->findText(QStringLiteral("JOAO SILVA")));
    f->EditUsuario->setText(QStringLiteral("PEDRO"));
    f->EditSenha->setText(QStringLiteral("3333"));
    mensagens().responde({false});
    clica(f->BtnMdSalvar);
    EXPECT_EQ(linhas(QStringLiteral("PEDRO")),
              (QStringList{"11 X X - - - X", "12 - - - - - X", "51 - - - - - X"}));

    // ANA keeps what MARIA cannot touch when MARIA changes her.
    mostra(f, QStringLiteral("ANA"));
    clica(f->BtnMdAlterar);
    ASSERT_EQ(f->Status, TFrmMdCadastro::Alterar);
    clica(f->BtnNenhum);
    clica(tela(f, 12));
    clica(f->BtnMdSalvar);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Alteração Ok!"));
    // Taking the customers' screen right away takes its row; the products stay, MARIA cannot touch them.
    EXPECT_EQ(linhas(QStringLiteral("ANA")), (QStringList{"12 - - - - - X", "19 X X X X - X"}));
}

// The rights a save newly grants that the editor does not hold; what the user had before is his.
TEST(ConcessoesIndevidas, SoOQueEhNovoEFaltaAoEditor)
{
    const Possui editor = [](int tag, QChar letra) {
        return (tag == 11 && QStringLiteral("VNA").contains(letra)) || (tag == 616 && letra == QLatin1Char('V'));
    };
    auto d = [](const char* colunas) {
        Direito r;
        const QStringList v = QString::fromLatin1(colunas).split(QLatin1Char(' '));
        for (int i = 0; i < 5; ++i)
            r.colunas[i] = v[i] == QLatin1String("-") ? QString() : v[i];
        return r;
    };
    struct Caso {
        const char* nome;
        Direitos antes, depois;
        QStringList esperado;
    };
    const Caso casos[] = {
        {"o que ele possui", {}, {{11, d("X X - - -")}}, {}},
        {"coluna que não possui", {}, {{11, d("X - X - -")}}, {"11 Clientes (Excluir)"}},
        {"tela que não possui", {}, {{19, d("- - - - -")}}, {"19 Produtos"}},
        {"já concedido antes", {{19, d("X - - - -")}}, {{19, d("X - - - -")}}, {}},
        {"retirar não é conceder", {{19, d("X X - - -")}}, {}, {}},
        {"valor de outro programa passa a X", {{11, d("- - S - -")}}, {{11, d("- - X - -")}}, {"11 Clientes (Excluir)"}},
        {"valor de outro programa mantido", {{11, d("- - S - -")}}, {{11, d("- - S - -")}}, {}},
        {"colunas que seguem a tela", {}, {{616, d("X X X X X")}}, {}},
        {"tag desconhecida", {}, {{999, d("- - - - -")}}, {"999"}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(concessoesIndevidas(c.antes, c.depois, editor), c.esperado) << c.nome;
}

// One's own password changes only with the current one; another user's is set by an editor
// holding 51 "A" with the new one alone (nobody can read a forgotten password), and the event names
// both users. A failed test stops the whole save: no password, no rights, no "Alteração Ok!".
TEST_F(CadastroSenhas, TrocaDeSenhaPropriaPedeAAtualEDeOutroNao)
{
    struct Caso {
        const char* editor; // JOAO changes his own password, ADM sets JOAO's
        const char* atual;
        const char* nova;
        const char* confirma;
        QStringList mensagens;
        const char* senhaFinal; // the password that opens the user afterwards; nullptr: nothing saved
    };
    const QString difereAtual = QStringLiteral("A senha atual difere da senha digitada!");
    const QString difereNova = QStringLiteral("A nova senha difere da confirmação da senha, ou não é uma senha válida!");
    const QString ok = QStringLiteral("Alteração Ok!");
    const Caso casos[] = {
        {"JOAO", "9999", "2468", "2468", {difereAtual}, nullptr},
        {"JOAO", "1357", "2468", "2460", {difereNova}, nullptr},
        {"JOAO", "9999", "2468", "2460", {difereAtual, difereNova}, nullptr},
        {"JOAO", "", "2468", "2468", {difereAtual}, nullptr},
        {"JOAO", "1357", "2468", "2468", {ok}, "2468"},
        {"JOAO", "", "", "", {ok}, "1357"},
        {"JOAO", "1357", "", "", {ok}, "1357"},
        {"ADM", "", "2468", "2468", {ok}, "2468"},
        {"ADM", "9999", "2468", "2468", {ok}, "2468"}, // no current password is asked: a stale text is ignored
        {"ADM", "", "2468", "2460", {difereNova}, nullptr},
        {"ADM", "", "", "2468", {difereNova}, nullptr},
        {"ADM", "", "", "", {ok}, "1357"},
    };
    TFrmCdSenha* f = nullptr;
    for (const Caso& c : casos) {
        const QString editor = QString::fromLatin1(c.editor);
        const QString rotulo = QStringLiteral("%1: %2/%3/%4").arg(editor, c.atual, c.nova, c.confirma);
        sql("DELETE FROM Senha WHERE dsNome = 'JOAO'");
        sql("DELETE FROM Permissao WHERE dsNome = 'JOAO'");
        usuario(QStringLiteral("JOAO"), QStringLiteral("1357"), 2);
        sql("UPDATE Senha SET dsskin = 'Azul' WHERE dsNome = 'JOAO'");
        permissao(QStringLiteral("JOAO"), 11, QStringLiteral("X - - - -"));
        permissao(QStringLiteral("JOAO"), 51, QStringLiteral("- X - - -"));
        logaComo(editor);
        if (!f)
            f = abre();
        ASSERT_NE(f, nullptr);
        f->AtualizaConsulta();
        mostra(f, QStringLiteral("JOAO"));
        clica(f->BtnMdAlterar);
        ASSERT_EQ(f->Status, TFrmMdCadastro::Alterar) << rotulo.toStdString();
        EXPECT_TRUE(f->GbAlteraSenha->isEnabled());
        EXPECT_EQ(f->EdtAtual->isEnabled(), editor == QLatin1String("JOAO")) << rotulo.toStdString();
        foto(f, editor == QLatin1String("JOAO") ? QStringLiteral("cdsenha-alterar-propria.png") : QStringLiteral("cdsenha-alterar.png"));
        clica(coluna(f, 11, 'N')); // taking a right away is no grant
        f->EdtAtual->setText(QString::fromLatin1(c.atual));
        f->EdtNova->setText(QString::fromLatin1(c.nova));
        f->EdtConfirma->setText(QString::fromLatin1(c.confirma));
        mensagens().limpa();
        clica(f->BtnMdSalvar);
        EXPECT_EQ(mensagens().textos(), c.mensagens) << rotulo.toStdString();
        const QString guardada = um(QStringLiteral("SELECT dsSenha FROM Senha WHERE dsNome = 'JOAO'")).toString();
        EXPECT_TRUE(SenhaUsuario::confere(QString::fromLatin1(c.senhaFinal ? c.senhaFinal : "1357"), guardada))
            << rotulo.toStdString();
        EXPECT_EQ(um(QStringLiteral("SELECT dsskin FROM Senha WHERE dsNome = 'JOAO'")).toString(), QStringLiteral("Azul"));
        // Only a password set for another user writes the row that names both; never a password.
        const bool redefinida = editor == QLatin1String("ADM") && c.senhaFinal && QLatin1String(c.senhaFinal) != QLatin1String("1357");
        EXPECT_EQ(eventos(QStringLiteral("Nova senha do usuário JOAO definida por ADM")), redefinida ? 1 : 0) << rotulo.toStdString();
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM LogEventos WHERE dsEvento LIKE '%2468%' OR dsEvento LIKE '%1357%'")).toInt(), 0);
        if (c.senhaFinal) {
            EXPECT_EQ(f->Status, TFrmMdCadastro::Padrao) << rotulo.toStdString();
            EXPECT_EQ(linhas(QStringLiteral("JOAO")), (QStringList{"11 - - - - - X", "51 - X - - - X"})) << rotulo.toStdString();
            EXPECT_EQ(eventos(QStringLiteral("Alteração permissao de senha de: JOAO")), 1);
        } else {
            EXPECT_EQ(f->Status, TFrmMdCadastro::Alterar) << rotulo.toStdString();
            EXPECT_EQ(linhas(QStringLiteral("JOAO")), (QStringList{"11 X - - - - X", "51 - X - - - X"})) << rotulo.toStdString();
            EXPECT_EQ(eventos(QStringLiteral("Alteração permissao de senha de: JOAO")), 0);
            clica(f->BtnMdCancelar);
        }
        sql("DELETE FROM LogEventos");
    }
}

// A password set for another user replaces the hash read when the user was shown: JOAO changing his
// own password at his station meanwhile refuses the save, nothing written, and his password stays.
TEST_F(CadastroSenhas, SenhaDeOutroComparaComOHashDoCarregamento)
{
    usuario(QStringLiteral("JOAO"), QStringLiteral("1357"), 2);
    permissao(QStringLiteral("JOAO"), 11, QStringLiteral("X - - - -"));
    logaComo(QStringLiteral("ADM"));
    TFrmCdSenha* f = abre();
    ASSERT_NE(f, nullptr);
    mostra(f, QStringLiteral("JOAO"));
    clica(f->BtnMdAlterar);
    ASSERT_EQ(f->Status, TFrmMdCadastro::Alterar);
    digita(f->EdtNova, QStringLiteral("2468"));
    digita(f->EdtConfirma, QStringLiteral("2468"));
    zv::db::executa(outraEstacao(), QStringLiteral("UPDATE Senha SET dsSenha = :h WHERE dsNome = 'JOAO'"),
                    {{"h", SenhaUsuario::geraHash(QStringLiteral("9999"))}});
    mensagens().limpa();
    clica(f->BtnMdSalvar);
    EXPECT_EQ(mensagens().textos(), QStringList{zv::db::mensagemCopiaAlterada(QStringLiteral("a senha do usuário JOAO"))});
    EXPECT_TRUE(SenhaUsuario::confere(QStringLiteral("9999"), um(QStringLiteral("SELECT dsSenha FROM Senha WHERE dsNome = 'JOAO'")).toString()));
    EXPECT_EQ(eventos(QStringLiteral("Nova senha do usuário JOAO definida por ADM")), 0);
    EXPECT_EQ(f->Status, TFrmMdCadastro::Padrao);
    // Shown again, the same password set now is written.
    clica(f->BtnMdAlterar);
    digita(f->EdtNova, QStringLiteral("2468"));
    digita(f->EdtConfirma, QStringLiteral("2468"));
    mensagens().limpa();
    clica(f->BtnMdSalvar);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Alteração Ok!")});
    EXPECT_TRUE(SenhaUsuario::confere(QStringLiteral("2468"), um(QStringLiteral("SELECT dsSenha FROM Senha WHERE dsNome = 'JOAO'")).toString()));
}

// Whoever sets a password can log in with it: an editor sets the password of a user holding only
// rights he holds himself, and is refused (nothing saved) for a user holding more.
TEST_F(CadastroSenhas, SenhaDeOutroSoSobreQuemNaoTemMaisDireitos)
{
    usuario(QStringLiteral("MARIA"), QStringLiteral("1111"), 4);
    permissao(QStringLiteral("MARIA"), 51, QStringLiteral("- X - - -"));
    permissao(QStringLiteral("MARIA"), 11);
    usuario(QStringLiteral("JOAO"), QStringLiteral("1357"), 2);
    permissao(QStringLiteral("JOAO"), 11);
    usuario(QStringLiteral("ANA"), QStringLiteral("2222"), 1);
    permissao(QStringLiteral("ANA"), 11);
    permissao(QStringLiteral("ANA"), 19, QStringLiteral("X - - - -"));
    logaComo(QStringLiteral("MARIA"));
    TFrmCdSenha* f = abre();
    ASSERT_NE(f, nullptr);
    struct Caso {
        const char* usuario;
        const char* senhaAntiga;
        QStringList mensagens;
    };
    const Caso casos[] = {
        {"JOAO", "1357", {QStringLiteral("Alteração Ok!")}},
        {"ANA", "2222",
         {QStringLiteral("Você não pode definir a senha de um usuário com permissões que você não possui:\n19 Produtos\n"
                         "19 Produtos (Novo)")}},
    };
    for (const Caso& c : casos) {
        const QString nome = QString::fromLatin1(c.usuario);
        mostra(f, nome);
        clica(f->BtnMdAlterar);
        ASSERT_EQ(f->Status, TFrmMdCadastro::Alterar) << c.usuario;
        f->EdtNova->setText(QStringLiteral("8080"));
        f->EdtConfirma->setText(QStringLiteral("8080"));
        mensagens().limpa();
        clica(f->BtnMdSalvar);
        EXPECT_EQ(mensagens().textos(), c.mensagens) << c.usuario;
        const bool definida = c.mensagens.first() == QStringLiteral("Alteração Ok!");
        const QString guardada = um(QStringLiteral("SELECT dsSenha FROM Senha WHERE dsNome = :n"), {{"n", nome}}).toString();
        EXPECT_TRUE(SenhaUsuario::confere(definida ? QStringLiteral("8080") : QString::fromLatin1(c.senhaAntiga), guardada)) << c.usuario;
        EXPECT_EQ(eventos(QStringLiteral("Nova senha do usuário %1 definida por MARIA").arg(nome)), definida ? 1 : 0) << c.usuario;
        if (!definida) {
            EXPECT_EQ(f->Status, TFrmMdCadastro::Alterar);
            foto(f, QStringLiteral("cdsenha-senha-de-quem-tem-mais.png"));
            clica(f->BtnMdCancelar);
        }
    }
}

// The screen's right is its menu's 51 "V": with it alone, as the users' form stores it (no write
// mode: the entry offers none), Novo, Alterar and Excluir each do their work.
TEST_F(CadastroSenhas, GravacoesComADireitoDaTela51)
{
    struct Caso {
        const char* modos51; // dsIncluir dsAlterar dsExcluir dsImprimir dsBaixa
        bool novo, altera, exclui;
    };
    const Caso casos[] = {
        {"- - - - -", true, true, true},
    };
    const QString negado = QStringLiteral("Acesso Negado!");
    usuario(QStringLiteral("MARIA"), QStringLiteral("1111"), 4);
    TFrmCdSenha* f = nullptr;
    for (const Caso& c : casos) {
        sql("DELETE FROM Senha WHERE dsNome IN ('JOAO', 'PEDRO')");
        sql("DELETE FROM Permissao WHERE dsNome <> 'ADM'");
        usuario(QStringLiteral("JOAO"), QStringLiteral("1357"), 2);
        permissao(QStringLiteral("JOAO"), 11);
        permissao(QStringLiteral("MARIA"), 51, QString::fromLatin1(c.modos51));
        permissao(QStringLiteral("MARIA"), 11);
        logaComo(QStringLiteral("MARIA"));
        if (!f)
            f = abre();
        ASSERT_NE(f, nullptr);
        f->AtualizaConsulta();

        // Novo: PEDRO with the customers' screen.
        mostra(f, QStringLiteral("JOAO"));
        mensagens().limpa();
        if (c.novo)
            mensagens().responde({false}); // not JOAO's rights
        clica(f->BtnMdNovo);
        if (c.novo) {
            ASSERT_EQ(f->Status, TFrmMdCadastro::Novo) << c.modos51;
            f->CbxFun->setCurrentIndex(f->CbxFun->findText(QStringLiteral("ANA LIMA")));
            f->EditUsuario->setText(QStringLiteral("PEDRO"));
            f->EditSenha->setText(QStringLiteral("3333"));
            clica(tela(f, 11));
            mensagens().responde({false});
            clica(f->BtnMdSalvar);
        } else {
            EXPECT_EQ(mensagens().textos(), QStringList{negado}) << c.modos51;
            EXPECT_EQ(f->Status, TFrmMdCadastro::Padrao) << c.modos51;
            if (!c.altera && !c.exclui)
                foto(f, QStringLiteral("cdsenha-so-visualizar.png"));
        }
        EXPECT_EQ(linhas(QStringLiteral("PEDRO")), c.novo ? QStringList{"11 - - - - - X"} : QStringList{}) << c.modos51;

        // Alterar: JOAO loses the customers' screen.
        mostra(f, QStringLiteral("JOAO"));
        mensagens().limpa();
        clica(f->BtnMdAlterar);
        if (c.altera) {
            ASSERT_EQ(f->Status, TFrmMdCadastro::Alterar) << c.modos51;
            clica(tela(f, 11));
            clica(f->BtnMdSalvar);
        } else {
            EXPECT_EQ(mensagens().textos(), QStringList{negado}) << c.modos51;
            EXPECT_EQ(f->Status, TFrmMdCadastro::Padrao) << c.modos51;
        }
        EXPECT_EQ(linhas(QStringLiteral("JOAO")), c.altera ? QStringList{} : QStringList{"11 - - - - - X"}) << c.modos51;

        // Excluir: JOAO goes.
        mostra(f, QStringLiteral("JOAO"));
        mensagens().limpa();
        clica(f->BtnMdExcluir);
        if (!c.exclui) {
            EXPECT_EQ(mensagens().textos(), QStringList{negado}) << c.modos51;
        }
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Senha WHERE dsNome = 'JOAO'")).toInt(), c.exclui ? 0 : 1) << c.modos51;
    }
}

// An existing database meets the rights of the program's own (the SQL script run, 62; the product
// file import, 872): the upgrade gives each, once, to every user who held the older right (52; 19
// with include and alter), under his login and stored password; nobody else gains a right, and a
// user who holds it already keeps his row. A new database's administrator holds both from the start.
TEST_F(CadastroSenhas, AtualizacaoDaOsDireitosPropriosAQuemTinhaATela)
{
    const auto dessasTags = [this](const QString& nome) {
        QStringList r;
        for (const QString& l : linhas(nome))
            if (QStringList{"19", "52", "62", "872"}.contains(l.section(QLatin1Char(' '), 0, 0)))
                r << l;
        return r;
    };
    EXPECT_EQ(dessasTags(QStringLiteral("ADM")), (QStringList{"19 X X X X - X", "52 - - - - - X", "62 - - - - - X", "872 - - - - - X"}));

    // As an older installation stored them: nobody holds 62 or 872.
    sql("DELETE FROM Permissao WHERE nrTag IN (62, 872)");
    usuario(QStringLiteral("GERENTE"), QStringLiteral("4444"), 1);
    permissao(QStringLiteral("GERENTE"), 52);
    usuario(QStringLiteral("CAIXA"), QStringLiteral("5555"), 1);
    permissao(QStringLiteral("CAIXA"), 19, QStringLiteral("X X - - -"));
    usuario(QStringLiteral("ESTOQUE"), QStringLiteral("6666"), 1);
    permissao(QStringLiteral("ESTOQUE"), 19, QStringLiteral("- X - - -"));
    permissao(QStringLiteral("ESTOQUE"), 62);
    sql("UPDATE Permissao SET dsSenha = 'legado' WHERE dsNome = 'CAIXA'");
    zv::db::executa(db(), QStringLiteral("DELETE FROM EsquemaAtualizacao WHERE dsPasso = :p"), {{"p", PassoDireitosProprios}});
    zv::db::aplicaEsquema(db());
    zv::db::aplicaEsquema(db());
    EXPECT_EQ(dessasTags(QStringLiteral("ADM")), (QStringList{"19 X X X X - X", "52 - - - - - X", "62 - - - - - X", "872 - - - - - X"}));
    EXPECT_EQ(dessasTags(QStringLiteral("GERENTE")), (QStringList{"52 - - - - - X", "62 - - - - - X"}));
    EXPECT_EQ(dessasTags(QStringLiteral("CAIXA")), (QStringList{"19 X X - - - X", "872 - - - - - X"}));
    EXPECT_EQ(um(QStringLiteral("SELECT dsSenha FROM Permissao WHERE dsNome = 'CAIXA' AND nrTag = 872")).toString(), QStringLiteral("legado"));
    EXPECT_EQ(dessasTags(QStringLiteral("ESTOQUE")), (QStringList{"19 - X - - - X", "62 - - - - - X"}));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM EsquemaAtualizacao WHERE dsPasso = :p"), {{"p", PassoDireitosProprios}}).toInt(), 1);
}

// No password is ever decoded or shown: not a hash, not a legacy shifted value.
TEST_F(CadastroSenhas, NenhumaSenhaEhMostrada)
{
    const QString legado = CodificaSenha(QStringLiteral("4321"), QStringLiteral("C"));
    sql("INSERT INTO Senha (cdPessoa, dsNome, dsSenha) VALUES (1, 'VELHO', :s)", {{"s", legado}});
    permissao(QStringLiteral("VELHO"), 11);
    logaComo(QStringLiteral("ADM"));
    TFrmCdSenha* f = abre();
    ASSERT_NE(f, nullptr);
    const QString hashAdm = um(QStringLiteral("SELECT dsSenha FROM Senha WHERE dsNome = 'ADM'")).toString();
    for (const QString& nome : {QStringLiteral("VELHO"), QStringLiteral("ADM")}) {
        mostra(f, nome);
        for (QLineEdit* e : f->findChildren<QLineEdit*>())
            for (const QString& segredo : {legado, QStringLiteral("4321"), QStringLiteral("2468"), hashAdm})
                EXPECT_FALSE(e->text().contains(segredo)) << e->objectName().toStdString();
        // The list does not even read the stored passwords.
        for (int c = 0; c < f->ADOQryConsulta->columnCount(); ++c)
            for (int r = 0; r < f->ADOQryConsulta->rowCount(); ++r)
                EXPECT_NE(f->ADOQryConsulta->index(r, c).data().toString(), hashAdm);
    }
    // The legacy user's password changes into a hash; his rights stay his.
    mostra(f, QStringLiteral("VELHO"));
    clica(f->BtnMdAlterar);
    f->EdtAtual->setText(QStringLiteral("4321"));
    f->EdtNova->setText(QStringLiteral("8642"));
    f->EdtConfirma->setText(QStringLiteral("8642"));
    clica(f->BtnMdSalvar);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Alteração Ok!"));
    const QString guardada = um(QStringLiteral("SELECT dsSenha FROM Senha WHERE dsNome = 'VELHO'")).toString();
    EXPECT_TRUE(SenhaUsuario::ehHash(guardada));
    EXPECT_TRUE(SenhaUsuario::confere(QStringLiteral("8642"), guardada));
    const SenhaUsuario::Usuario u = SenhaUsuario::le(db(), QStringLiteral("VELHO"));
    EXPECT_EQ(SenhaUsuario::contaPermissoes(db(), u), 1);
    EXPECT_TRUE(f->EditSenha->text().isEmpty());
}

// Every stored column survives a save that did not change it: the print right of 419 (set only by
// "Acesso Total"), a value another program wrote, a tag this program does not know.
TEST_F(CadastroSenhas, SalvarGuardaTodaColunaArmazenada)
{
    usuario(QStringLiteral("JOAO"), QStringLiteral("1357"), 2);
    permissao(QStringLiteral("JOAO"), 419, QStringLiteral("- - - X -"));
    permissao(QStringLiteral("JOAO"), 21, QStringLiteral("S - - - -"));
    permissao(QStringLiteral("JOAO"), 616, QStringLiteral("X - - - -"));
    permissao(QStringLiteral("JOAO"), 999, QStringLiteral("X - X - X"));
    permissao(QStringLiteral("JOAO"), 11, QStringLiteral("X - - - -"));
    logaComo(QStringLiteral("ADM"));
    TFrmCdSenha* f = abre();
    ASSERT_NE(f, nullptr);
    mostra(f, QStringLiteral("JOAO"));
    EXPECT_EQ(marcadas(f), (QStringList{"11", "11N", "21", "419", "616"}));
    clica(f->BtnMdAlterar);
    clica(f->BtnMdSalvar);
    const QStringList esperado{"11 X - - - - X", "21 S - - - - X", "419 - - - X - X", "616 X X X X X X", "999 X - X - X X"};
    EXPECT_EQ(linhas(QStringLiteral("JOAO")), esperado);
    // Saved again without changes: the same rows.
    clica(f->BtnMdAlterar);
    clica(f->BtnMdSalvar);
    EXPECT_EQ(linhas(QStringLiteral("JOAO")), esperado);
    // A box changed is written as "X" or left out; the rest stays.
    clica(f->BtnMdAlterar);
    clica(coluna(f, 11, 'N'));
    clica(coluna(f, 11, 'I'));
    clica(f->BtnMdSalvar);
    EXPECT_EQ(linhas(QStringLiteral("JOAO")),
              (QStringList{"11 - - - X - X", "21 S - - - - X", "419 - - - X - X", "616 X X X X X X", "999 X - X - X X"}));
}

// A value another program stored grants nothing and shows unticked: the screen tells what the
// user may do. A save without touching it keeps it; ticking it grants "X".
TEST_F(CadastroSenhas, ValorDeOutroProgramaApareceDesmarcado)
{
    usuario(QStringLiteral("JOAO"), QStringLiteral("1357"), 2);
    permissao(QStringLiteral("JOAO"), 11, QStringLiteral("X S - - -"));
    logaComo(QStringLiteral("ADM"));
    TFrmCdSenha* f = abre();
    ASSERT_NE(f, nullptr);
    mostra(f, QStringLiteral("JOAO"));
    EXPECT_TRUE(marcadas(f).contains(QStringLiteral("11N")));
    EXPECT_FALSE(marcadas(f).contains(QStringLiteral("11A")));
    clica(f->BtnMdAlterar);
    clica(f->BtnMdSalvar);
    EXPECT_EQ(linhas(QStringLiteral("JOAO")), QStringList{QStringLiteral("11 X S - - - X")});
    clica(f->BtnMdAlterar);
    clica(coluna(f, 11, 'A'));
    clica(f->BtnMdSalvar);
    EXPECT_EQ(linhas(QStringLiteral("JOAO")), QStringList{QStringLiteral("11 X X - - - X")});
}

// "Acesso Total" and "Nenhum" over the whole catalogue, hidden entries and hidden page included.
TEST_F(CadastroSenhas, AcessoTotalENenhum)
{
    usuario(QStringLiteral("JOAO"), QStringLiteral("1357"), 2);
    permissao(QStringLiteral("JOAO"), 11);
    logaComo(QStringLiteral("ADM"));
    TFrmCdSenha* f = abre();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->PageControl1->paginaVisivel(QStringLiteral("TBsDelivery")));
    mostra(f, QStringLiteral("JOAO"));
    clica(f->BtnMdAlterar);
    clica(f->BtnTotal);
    f->PageControl1->abrePagina(QStringLiteral("TBSMov"));
    foto(f, QStringLiteral("cdsenha-acesso-total.png"));
    clica(f->BtnMdSalvar);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Permissao WHERE dsNome = 'JOAO'")).toInt(),
              int(CatalogoPermissoes::itens().size()) - 1);
    const QStringList todas = linhas(QStringLiteral("JOAO"));
    auto linha = [&](int tag) {
        for (const QString& l : todas)
            if (l.section(QLatin1Char(' '), 0, 0) == QString::number(tag))
                return l;
        return QString();
    };
    struct Caso {
        int tag;
        const char* linha;
    };
    for (const Caso& c : {Caso{853, ""}, Caso{20, "20 X X X X - X"}, Caso{623, "623 - - - - - X"}, Caso{800, "800 X X X X - X"},
                          Caso{616, "616 X X X X X X"}, Caso{617, "617 X X X X X X"}, Caso{725, "725 - - - X - X"},
                          Caso{831, "831 - X - - - X"}, Caso{21, "21 - X - - - X"}, Caso{419, "419 - - - X - X"},
                          Caso{119, "119 X X X X X X"}, Caso{118, "118 X X X - - X"}})
        EXPECT_EQ(linha(c.tag), QString::fromLatin1(c.linha)) << c.tag;

    // "Nenhum" clears all but the print right of 419, which comes back with its screen box.
    clica(f->BtnMdAlterar);
    clica(f->BtnNenhum);
    EXPECT_TRUE(marcadas(f).isEmpty());
    clica(tela(f, 419));
    clica(f->BtnMdSalvar);
    EXPECT_EQ(linhas(QStringLiteral("JOAO")), QStringList{"419 - - - X - X"});
}

// The rules between entries, applied when a box is clicked.
TEST_F(CadastroSenhas, RegrasEntreEntradas)
{
    logaComo(QStringLiteral("ADM"));
    TFrmCdSenha* f = abre();
    ASSERT_NE(f, nullptr);
    mostra(f, QStringLiteral("ADM"));
    mensagens().responde({false});
    clica(f->BtnMdNovo);
    struct Passo {
        int tag;
        char letra; // 0: the screen box
        QStringList depois;
    };
    const Passo passos[] = {
        {615, 0, {"613", "615"}},
        {615, 0, {"613"}},
        {615, 0, {"613", "615"}},
        {613, 0, {}},
        {833, 0, {"833"}},
        {833, 'I', {"833", "833I"}},
        {833, 0, {}},
        {834, 0, {"834"}},
        {834, 'N', {"834", "834N"}},
        {834, 'I', {"834", "834N", "834I"}},
        {834, 0, {}},
        {835, 'N', {"835N"}},
        {835, 0, {"835", "835N"}},
        {835, 0, {}},
    };
    for (const Passo& p : passos) {
        clica(p.letra ? coluna(f, p.tag, p.letra) : tela(f, p.tag));
        EXPECT_EQ(marcadas(f), p.depois) << p.tag << p.letra;
    }
}

// Browsing, deleting and the refusals around "ADM", the logged-in user and a taken login.
TEST_F(CadastroSenhas, NavegacaoExclusaoERecusas)
{
    usuario(QStringLiteral("JOAO"), QStringLiteral("1357"), 2);
    permissao(QStringLiteral("JOAO"), 11);
    usuario(QStringLiteral("MARIA"), QStringLiteral("1111"), 4);
    permissao(QStringLiteral("MARIA"), 51, QStringLiteral("X X X - -"));
    permissao(QStringLiteral("MARIA"), 52);
    permissao(QStringLiteral("MARIA"), 11, QStringLiteral("X X X X -"));
    logaComo(QStringLiteral("MARIA"));
    TFrmCdSenha* f = abre();
    ASSERT_NE(f, nullptr);

    // From a user with every right to one with one: nothing of the first stays ticked.
    mostra(f, QStringLiteral("ADM"));
    EXPECT_TRUE(marcadas(f).contains(QStringLiteral("19")));
    clica(f->BtnMdProximo);
    EXPECT_EQ(f->EditUsuario->text(), QStringLiteral("JOAO"));
    EXPECT_EQ(marcadas(f), QStringList{"11"});
    EXPECT_EQ(f->CbxFun->currentText(), QStringLiteral("JOAO SILVA"));

    // ADM's password is the administrator's alone; from then on its boxes stay locked.
    mostra(f, QStringLiteral("ADM"));
    mensagens().limpa();
    clica(f->BtnMdAlterar);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("A senha de ADM não pode ser alterada!"));
    EXPECT_EQ(mensagens().registros().back().titulo, QStringLiteral("Atenção"));
    EXPECT_NE(f->Status, TFrmMdCadastro::Alterar);
    mostra(f, QStringLiteral("JOAO"));
    clica(f->BtnMdAlterar);
    EXPECT_EQ(f->Status, TFrmMdCadastro::Alterar);
    EXPECT_FALSE(f->EdtAtual->isEnabled());
    clica(f->BtnMdCancelar);

    // Neither ADM nor oneself can be deleted.
    for (const QString& nome : {QStringLiteral("ADM"), QStringLiteral("MARIA")}) {
        mostra(f, nome);
        mensagens().limpa();
        clica(f->BtnMdExcluir);
        EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Este usuário não pode ser excluido!")});
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Senha WHERE dsNome = :n"), {{"n", nome}}).toInt(), 1);
    }

    // A login taken in any case is refused before anything is written.
    mostra(f, QStringLiteral("JOAO"));
    mensagens().responde({false});
    clica(f->BtnMdNovo);
    f->CbxFun->setCurrentIndex(f->CbxFun->findText(QStringLiteral("ANA LIMA")));
    f->EditUsuario->setText(QStringLiteral("joao"));
    f->EditSenha->setText(QStringLiteral("5555"));
    mensagens().limpa();
    clica(f->BtnMdSalvar);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Esse login já existe!")});
    EXPECT_EQ(f->Status, TFrmMdCadastro::Novo);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Senha")).toInt(), 3);
    // The inactive employee is not offered.
    EXPECT_EQ(f->CbxFun->findText(QStringLiteral("BETO SAIU")), -1);
    clica(f->BtnMdCancelar);

    // JOAO is deleted with his rights, and the deletion is logged.
    mostra(f, QStringLiteral("JOAO"));
    mensagens().limpa();
    mensagens().responde({true});
    clica(f->BtnMdExcluir);
    EXPECT_EQ(mensagens().textos(), (QStringList{QStringLiteral("Confirma a exclusão?"), QStringLiteral("Senha excluída com sucesso!")}));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Senha WHERE dsNome = 'JOAO'")).toInt(), 0);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Permissao WHERE dsNome = 'JOAO'")).toInt(), 0);
    EXPECT_EQ(eventos(QStringLiteral("Exclusão de senha do usuário: JOAO")), 1);
    EXPECT_EQ(f->ADOQryConsulta->rowCount(), 2);
}

// JOAO holds the customers (11, Novo); the editor ticks their Alterar while another station, between
// the user shown and Salvar, grants him the products (19), takes the customers from him, or deletes
// him. Only the right the editor changed is written; the same right changed elsewhere, or the user
// gone, refuses the save with nothing written; deleting a user already gone says so.
TEST_F(CadastroSenhas, DireitosSalvosSobreOQueOutraEstacaoFez)
{
    struct Caso {
        const char* nome;
        QStringList outraEstacao;
        QString mensagem;
        QStringList linhas;
    };
    const Caso casos[] = {
        {"outro direito concedido", {"INSERT INTO Permissao (dsNome, nrTag, dsVisualizar) VALUES ('JOAO', 19, 'X')"},
         QStringLiteral("Alteração Ok!"), {"11 X X - - - X", "19 - - - - - X"}},
        {"o mesmo direito retirado", {"DELETE FROM Permissao WHERE dsNome = 'JOAO' AND nrTag = 11"},
         zv::db::mensagemCopiaAlterada(QStringLiteral("as permissões do usuário JOAO")), {}},
        {"usuário excluído", {"DELETE FROM Permissao WHERE dsNome = 'JOAO'", "DELETE FROM Senha WHERE dsNome = 'JOAO'"},
         zv::db::mensagemCopiaExcluida(QStringLiteral("o usuário JOAO")), {}},
        {"nada", {}, QStringLiteral("Alteração Ok!"), {"11 X X - - - X"}},
    };
    logaComo(QStringLiteral("ADM"));
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        sql("DELETE FROM Permissao WHERE dsNome = 'JOAO'");
        sql("DELETE FROM Senha WHERE dsNome = 'JOAO'");
        usuario(QStringLiteral("JOAO"), QStringLiteral("1357"), 2);
        permissao(QStringLiteral("JOAO"), 11, QStringLiteral("X - - - -"));
        TFrmCdSenha* f = abre();
        ASSERT_NE(f, nullptr);
        mostra(f, QStringLiteral("JOAO"));
        clica(f->BtnMdAlterar);
        ASSERT_EQ(f->Status, TFrmMdCadastro::Alterar);
        clica(coluna(f, 11, 'A'));
        for (const QString& comando : k.outraEstacao)
            zv::db::executa(outraEstacao(), comando);
        mensagens().limpa();
        clica(f->BtnMdSalvar);
        EXPECT_EQ(mensagens().ultimo(), k.mensagem) << mensagens().textos().join('|').toStdString();
        EXPECT_EQ(linhas(QStringLiteral("JOAO")), k.linhas);
        EXPECT_NE(f->Status, TFrmMdCadastro::Alterar);
        fecha(QStringLiteral("MiSenhas"));
    }

    // JOAO, as the last case left him, deleted by another station while shown here: the delete says
    // so and logs nothing.
    TFrmCdSenha* f = abre();
    ASSERT_NE(f, nullptr);
    mostra(f, QStringLiteral("JOAO"));
    zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM Senha WHERE dsNome = 'JOAO'"));
    mensagens().limpa();
    mensagens().responde({true});
    clica(f->BtnMdExcluir);
    EXPECT_EQ(mensagens().ultimo(), zv::db::mensagemCopiaExcluida(QStringLiteral("o usuário JOAO")));
    EXPECT_EQ(eventos(QStringLiteral("Exclusão de senha do usuário: JOAO")), 0);
}
