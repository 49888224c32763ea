#include "TesteClientes.h"

#include "frame/forms/GrupoOpcoes.h"
#include "frame/util/FuncoesTexto.h"

#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

using namespace zv::teste;

namespace {

class CadastroClientes : public TesteClientes {
protected:
    void dados() { pagina(m_tela->PgCtrolMdCadastro, m_tela->TBSheetMdCadastroDados); }
    void vendedor(const QString& nome)
    {
        const int i = m_tela->CbxVendedor->findText(nome);
        ASSERT_GE(i, 0);
        m_tela->CbxVendedor->setCurrentIndex(i);
        Q_EMIT m_tela->CbxVendedor->activated(i);
    }
    // A legal-person customer typed as a clerk does, its street, city and district from the CEP.
    void digitaEmpresa(const QString& nome, const QString& cnpj = QStringLiteral("11222333000181"))
    {
        TFrmCdCliente* t = m_tela;
        dados();
        clica("BtnMdNovo");
        processa();
        ASSERT_EQ(t->Status, TFrmMdCadastro::Novo);
        digita(t->EdtNome, nome);
        t->RgPessoaD->findChild<QRadioButton*>(QStringLiteral("RgPessoaDItem1"))->click();
        t->MskCgc->setFocus();
        t->MskCgc->setCursorPosition(0);
        digita(t->MskCgc, cnpj);
        t->EdtCep->setFocus();
        t->EdtCep->setCursorPosition(0);
        digita(t->EdtCep, QStringLiteral("13010000"));
        zv::teste::clica(t->SBtnCep);
        digita(t->EdtNumero, QStringLiteral("100"));
        vendedor(QStringLiteral("Ana Vendedora"));
    }
    QString nome(int cd) { return um(QStringLiteral("SELECT nmPessoa FROM Pessoa WHERE cdPessoa = :c"), {{"c", cd}}).toString(); }
};

} // namespace

// The check: create a legal customer with its address from the CEP, change its name (one
// change-history row with the old name), find it by nickname, and keep a customer with launches.
TEST_F(CadastroClientes, IncluiAlteraProcuraENaoExcluiClienteComLancamentos)
{
    TFrmCdCliente* t = abreClientes();
    ASSERT_NE(t, nullptr);
    digitaEmpresa(QStringLiteral("Ferragens Silva"));
    digita(t->EdtContato, QStringLiteral("D'Ávila"));
    foto(t, QStringLiteral("clientes_novo_juridica.png"));
    clica("BtnMdSalvar");
    processa();
    EXPECT_EQ(mensagens().textos(), (QStringList{"Inclusão Ok!"}));
    ASSERT_EQ(t->Status, TFrmMdCadastro::Padrao);
    const int cd = t->EdtCodigo->text().toInt();
    EXPECT_EQ(cd, 131);
    EXPECT_EQ(nome(cd), QStringLiteral("Ferragens Silva"));
    EXPECT_EQ(um(QStringLiteral("SELECT Existir || Ser FROM Pessoa WHERE cdPessoa = :c"), {{"c", cd}}).toString(), QStringLiteral("JC"));
    EXPECT_EQ(um(QStringLiteral("SELECT CGC FROM P_Juridica WHERE cdPessoa = :c"), {{"c", cd}}).toString(), QStringLiteral("11222333000181"));
    EXPECT_EQ(um(QStringLiteral("SELECT dsCidade || '|' || cdMunicipio || '|' || dsUf || '|' || nmLogradouro || '|' || nrNumero "
                                "|| '|' || dsCep FROM Endereco WHERE cdPessoa = :c"),
                 {{"c", cd}})
                  .toString(),
              QStringLiteral("CAMPINAS|3509502|SP|RUA DO CAMPO|100|13010000"));
    EXPECT_EQ(um(QStringLiteral("SELECT dsBairro FROM Endereco WHERE cdPessoa = :c"), {{"c", cd}}).toString(), QString(30, QLatin1Char('B')));
    EXPECT_EQ(um(QStringLiteral("SELECT cdPessoa_1 FROM Cliente WHERE cdPessoa = :c"), {{"c", cd}}).toInt(), 12);
    // The list shows the new customer, the data page locked on it.
    EXPECT_EQ(t->valorAtual(QStringLiteral("Código")).toInt(), cd);
    EXPECT_TRUE(t->EdtNome->isReadOnly());

    // The name changed: one history row, field "03", with the name before.
    mensagens().limpa();
    clica("BtnMdAlterar");
    processa();
    ASSERT_EQ(t->Status, TFrmMdCadastro::Alterar);
    t->EdtNome->clear();
    digita(t->EdtNome, QStringLiteral("Ferragens Silva e Filhos"));
    clica("BtnMdSalvar");
    processa();
    EXPECT_EQ(mensagens().textos(), (QStringList{"Alteração ok!"}));
    EXPECT_EQ(nome(cd), QStringLiteral("Ferragens Silva e Filhos"));
    EXPECT_EQ(coluna(QStringLiteral("SELECT nrCampo || '|' || dsConteudoAnterior FROM PESSOA_ALT_SPED")),
              (QStringList{"03|Ferragens Silva"}));
    EXPECT_EQ(t->EdtNome->text(), QStringLiteral("Ferragens Silva e Filhos"));

    // "d'avila" in the nickname filter finds the contact name without an error.
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroConsulta);
    t->CmbConsulta->setCurrentIndex(int(zv::cadastros::CampoFiltroCliente::Apelido));
    Q_EMIT t->CmbConsulta->activated(t->CmbConsulta->currentIndex());
    t->edtConsulta->clear();
    mensagens().limpa();
    digita(t->edtConsulta, QStringLiteral("d'avila"));
    EXPECT_EQ(codigos(), (QStringList{QString::number(cd)}));
    EXPECT_TRUE(mensagens().textos().isEmpty());

    // A customer with a launch stays, whole.
    sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus) VALUES ('000001', :c, 'C')"), {{"c", cd}});
    dados();
    mensagens().responde({true});
    clica("BtnMdExcluir");
    processa();
    EXPECT_EQ(mensagens().textos(), (QStringList{"Confirma a exclusão deste cliente?",
                                                  "Este cliente possui lancamentos. Você não poderá excluí-lo!"}));
    EXPECT_EQ(nome(cd), QStringLiteral("Ferragens Silva e Filhos"));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Cliente WHERE cdPessoa = :c"), {{"c", cd}}).toInt(), 1);
}

// A customer saved with the salesperson shown, then reopened in a new window and changed in another
// field: the salesperson shown is the stored one and the change saves, keeping him. Twice: the row shown
// by a double click on the list and by turning to the data page.
// An alphanumeric CNPJ typed as the clerk types it (small letters) is taken whole in capitals,
// checked, stored with its letters and shown whole again; a wrong check digit is refused (the box
// took digits only, and the letters were lost on the way to the table).
TEST_F(CadastroClientes, CnpjAlfanumericoDigitadoGravadoEMostradoInteiro)
{
    TFrmCdCliente* t = abreClientes();
    ASSERT_NE(t, nullptr);
    digitaEmpresa(QStringLiteral("Ferragens Alfa"), QStringLiteral("12abc34501de36"));
    EXPECT_EQ(t->MskCgc->text(), QStringLiteral("12.ABC.345/01DE-36"));
    clica("BtnMdSalvar");
    processa();
    EXPECT_EQ(mensagens().textos(), (QStringList{"CNPJ invalido redigite ou deixe em branco!"}));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM P_Juridica WHERE CGC LIKE '12%'")).toInt(), 0);

    mensagens().limpa();
    t->MskCgc->clear();
    t->MskCgc->setFocus();
    t->MskCgc->setCursorPosition(0);
    digita(t->MskCgc, QStringLiteral("12abc34501de35"));
    clica("BtnMdSalvar");
    processa();
    ASSERT_EQ(mensagens().textos(), (QStringList{"Inclusão Ok!"}));
    const int cd = t->EdtCodigo->text().toInt();
    EXPECT_EQ(um(QStringLiteral("SELECT CGC FROM P_Juridica WHERE cdPessoa = :c"), {{"c", cd}}).toString(),
              QStringLiteral("12ABC34501DE35"));
    EXPECT_EQ(t->MskCgc->text(), QStringLiteral("12.ABC.345/01DE-35"));
    foto(t, QStringLiteral("clientes_cnpj_alfanumerico.png"));
}

TEST_F(CadastroClientes, AlteracaoMantemOVendedorGravado)
{
    TFrmCdCliente* t = abreClientes();
    ASSERT_NE(t, nullptr);
    digitaEmpresa(QStringLiteral("Padaria Central"));
    // Another salesperson shown in the list without the list's choice signal (as the list's own
    // keyboard search may leave it): the one shown is the one saved.
    t->CbxVendedor->setCurrentIndex(t->CbxVendedor->findText(QStringLiteral("Beto Vendedor")));
    clica("BtnMdSalvar");
    processa();
    ASSERT_EQ(mensagens().textos(), (QStringList{"Inclusão Ok!"}));
    const int cd = t->EdtCodigo->text().toInt();
    const QString vendedorGravado = QStringLiteral("SELECT cdPessoa_1 FROM Cliente WHERE cdPessoa = :c");
    ASSERT_EQ(um(vendedorGravado, {{"c", cd}}).toInt(), 120);

    for (const bool duplo : {true, false}) {
        SCOPED_TRACE(duplo ? "duplo clique" : "página Dados");
        m_tela->close();
        processa();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        t = abreClientes();
        ASSERT_NE(t, nullptr);
        ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("Código"), cd));
        if (duplo)
            Q_EMIT t->DBGrid1->doubleClicked(t->DBGrid1->currentIndex());
        else
            dados();
        ASSERT_EQ(t->PgCtrolMdCadastro->currentWidget(), t->TBSheetMdCadastroDados);
        EXPECT_EQ(t->CbxVendedor->currentText(), QStringLiteral("Beto Vendedor"));

        mensagens().limpa();
        clica("BtnMdAlterar");
        processa();
        ASSERT_EQ(t->Status, TFrmMdCadastro::Alterar);
        EXPECT_EQ(t->CbxVendedor->currentText(), QStringLiteral("Beto Vendedor"));
        t->EdtBairro->clear();
        digita(t->EdtBairro, duplo ? QStringLiteral("Vila Nova") : QStringLiteral("Jardim"));
        clica("BtnMdSalvar");
        processa();
        EXPECT_EQ(mensagens().textos(), (QStringList{"Alteração ok!"}));
        EXPECT_EQ(t->Status, TFrmMdCadastro::Padrao);
        EXPECT_EQ(um(vendedorGravado, {{"c", cd}}).toInt(), 120);
        EXPECT_EQ(t->CbxVendedor->currentText(), QStringLiteral("Beto Vendedor"));
    }
}

// A customer another station protected after this screen listed him: Alterar refuses him, and a
// change already open is refused by its save; nothing of it is written.
TEST_F(CadastroClientes, ClienteProtegidoPorOutraEstacaoNaoEAlterado)
{
    TFrmCdCliente* t = abreClientes();
    ASSERT_NE(t, nullptr);
    digitaEmpresa(QStringLiteral("Padaria Central"));
    clica("BtnMdSalvar");
    processa();
    ASSERT_EQ(mensagens().textos(), (QStringList{"Inclusão Ok!"}));
    const int cd = t->EdtCodigo->text().toInt();
    const QString bairro = QStringLiteral("SELECT dsBairro FROM Endereco WHERE cdPessoa = :c");
    const QString antes = um(bairro, {{"c", cd}}).toString();
    for (const bool jaAlterando : {false, true}) {
        SCOPED_TRACE(jaAlterando ? "protegido durante a alteração" : "protegido antes de Alterar");
        zv::db::executa(outraEstacao(), QStringLiteral("UPDATE Cliente SET dsExcluir = 'S' WHERE cdPessoa = :c"), {{"c", cd}});
        ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("Código"), cd));
        mensagens().limpa();
        if (!jaAlterando)
            zv::db::executa(outraEstacao(), QStringLiteral("UPDATE Cliente SET dsExcluir = 'N' WHERE cdPessoa = :c"), {{"c", cd}});
        clica("BtnMdAlterar");
        processa();
        if (jaAlterando) {
            ASSERT_EQ(t->Status, TFrmMdCadastro::Alterar);
            zv::db::executa(outraEstacao(), QStringLiteral("UPDATE Cliente SET dsExcluir = 'N' WHERE cdPessoa = :c"), {{"c", cd}});
            t->EdtBairro->clear();
            digita(t->EdtBairro, QStringLiteral("Jardim"));
            clica("BtnMdSalvar");
            processa();
        }
        EXPECT_EQ(mensagens().textos(), (QStringList{"Este cliente não pode ser alterado!"}));
        EXPECT_EQ(um(bairro, {{"c", cd}}).toString(), antes);
        if (t->Status != TFrmMdCadastro::Padrao)
            clica("BtnMdCancelar");
        processa();
    }
}

// A refused save or a failed change leaves the screen editing with what was typed.
TEST_F(CadastroClientes, RecusaEFalhaMantemODigitado)
{
    TFrmCdCliente* t = abreClientes();
    ASSERT_NE(t, nullptr);
    digitaEmpresa(QStringLiteral("Loja Sem Vendedor"));
    t->CbxVendedor->setCurrentIndex(-1);
    clica("BtnMdSalvar");
    processa();
    EXPECT_EQ(mensagens().textos(), (QStringList{"Selecione o vendedor!"}));
    EXPECT_TRUE(t->CbxVendedor->hasFocus());
    EXPECT_EQ(t->Status, TFrmMdCadastro::Novo);

    // A CNPJ with wrong check digits stays as typed, selected and focused, to be corrected.
    mensagens().limpa();
    vendedor(QStringLiteral("Ana Vendedora"));
    t->MskCgc->setText(QStringLiteral("11222333000182"));
    clica("BtnMdSalvar");
    processa();
    EXPECT_EQ(mensagens().textos(), (QStringList{"CNPJ invalido redigite ou deixe em branco!"}));
    EXPECT_EQ(SoDigitos(t->MskCgc->text()), QStringLiteral("11222333000182"));
    EXPECT_EQ(SoDigitos(t->MskCgc->selectedText()), QStringLiteral("11222333000182"));
    EXPECT_TRUE(t->MskCgc->hasFocus());
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Pessoa WHERE Ser = 'C'")).toInt(), 0);
    t->MskCgc->clear();

    // Saved, then a change the database refuses: the message, the screen still changing with the
    // typed name, nothing changed.
    mensagens().limpa();
    clica("BtnMdSalvar");
    processa();
    ASSERT_EQ(mensagens().textos(), (QStringList{"Inclusão Ok!"}));
    const int cd = t->EdtCodigo->text().toInt();
    recusa(QStringLiteral("Pessoa"), QStringLiteral("UPDATE"));
    clica("BtnMdAlterar");
    processa();
    t->EdtNome->clear();
    digita(t->EdtNome, QStringLiteral("Nome Novo"));
    mensagens().limpa();
    clica("BtnMdSalvar");
    processa();
    EXPECT_EQ(mensagens().textos(), (QStringList{"Não foi possivel alterar os dados!"}));
    EXPECT_EQ(t->Status, TFrmMdCadastro::Alterar);
    EXPECT_EQ(t->EdtNome->text(), QStringLiteral("Nome Novo"));
    EXPECT_FALSE(t->EdtNome->isReadOnly());
    EXPECT_EQ(nome(cd), QStringLiteral("Loja Sem Vendedor"));
    EXPECT_TRUE(logErros().contains(QStringLiteral("TFrmCdCliente.BtnMdSalvarClick")));
}

// The delete: protected customers are refused before the question; a plain one goes, with its rows,
// and the list moves to the next customer.
TEST_F(CadastroClientes, ExcluiClienteEMostraOSeguinte)
{
    cliente(1, QStringLiteral("Ana"), QStringLiteral("F"), 12, QStringLiteral("SAO PAULO"), QStringLiteral("SP"));
    cliente(2, QStringLiteral("Bia"), QStringLiteral("F"), 12, QStringLiteral("SAO PAULO"), QStringLiteral("SP"));
    fisica(2, {}, {}, {});
    telefone(1, 2, QStringLiteral("1111"));
    cliente(3, QStringLiteral("Caio"), QStringLiteral("F"), 12, QStringLiteral("SAO PAULO"), QStringLiteral("SP"));
    sql(QStringLiteral("UPDATE Cliente SET dsExcluir = 'N' WHERE cdPessoa = 1"));
    TFrmCdCliente* t = abreClientes();
    ASSERT_NE(t, nullptr);

    mostra(1);
    clica("BtnMdExcluir");
    processa();
    EXPECT_EQ(mensagens().textos(), (QStringList{"Este cliente não pode ser excluido!"}));
    EXPECT_EQ(nome(1), QStringLiteral("Ana"));

    mostra(2);
    mensagens().limpa();
    mensagens().responde({true});
    clica("BtnMdExcluir");
    processa();
    EXPECT_EQ(mensagens().textos(), (QStringList{"Confirma a exclusão deste cliente?", "Cliente excluído com sucesso!"}));
    for (const char* tabela : {"Pessoa", "Cliente", "P_Fisica", "Endereco", "Telefone"})
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE cdPessoa = 2").arg(QString::fromLatin1(tabela))).toInt(), 0)
            << tabela;
    EXPECT_EQ(codigos(), (QStringList{"1", "3"}));
    EXPECT_EQ(t->EdtCodigo->text(), QStringLiteral("3"));
    EXPECT_EQ(t->EdtNome->text(), QStringLiteral("Caio"));
}
