/*
 * Drives the telemarketing screen as a user would and compares the result with the database. The
 * fixture seeds customers, phones, pre-sales, launches and six contacts; a test opens the screen,
 * clicks buttons by object name, then reads the recorded messages and the stored rows. Expected
 * values take hoje() as 16/03/2026 and count on the seeded contacts having keys 1 to 6, so a
 * change to the seed shifts results in many tests. One test skips the screen and calls the insert
 * function directly, and several write through a second connection to act as another station.
 */
#include "people/telemarketing/Telemarketing.h"
#include "platform/db/CopiaRegistro.h"
#include "TesteContatos.h"
#include "domain/pessoas/Pessoa.h"
#include "platform/db/Referencias.h"
#include "platform/core/Erro.h"
#include "people/telemarketing/GravacaoTelemarketing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTableWidget>

using namespace zv::teste;

namespace {

// abreTela() has to run before clica(), chaves() or dados(), because they work on the m_tela it
// sets. The seed is chosen so that a wrong filter gives a different set of keys, so check the
// expected lists before altering any row.
class Telemarketing : public TesteContatos {
protected:
    void SetUp() override
    {
        // The base fixture is set up first: the helpers below write to its database.
        TesteContatos::SetUp();
        cliente(1, QStringLiteral("Açougue Dona Maria"), 1, 12);
        cliente(2, QStringLiteral("Bar do Zé"), 2, 120);
        // Customer 3 is inactive, customer 4 has no type and person 5 is a supplier. The first
        // separates the active filters, the second never reaches the list, and the third has a
        // code that can be typed but no contact can be saved for him.
        cliente(3, QStringLiteral("Casa Fechada"), 1, 12, QStringLiteral("N"));
        cliente(4, QStringLiteral("Doceria Sem Tipo"), nulo(), 12);
        pessoa(5, QStringLiteral("Fornecedor Xavier"), QStringLiteral("F"));
        // Keys 1 to 6, in this order.
        contato(1, {2026, 3, 16}, 12, {});
        // Contact 2 is the one call already made. It was due on the 10th and made on the 16th, so
        // filtering by the wrong date gives a different result.
        contato(1, {2026, 3, 10}, 120, {2026, 3, 16});
        contato(2, {2026, 3, 16}, 120, {});
        contato(3, {2026, 3, 16}, 12, {});
        // This is contact 5, of the customer without a type: due today, yet absent from every
        // expected list.
        contato(4, {2026, 3, 16}, 12, {});
        // Contact 6 is due after today, so it appears when the period is widened. Its employee is
        // 12 although customer 2 belongs to salesman 120, which tells the two columns apart.
        contato(2, {2026, 3, 20}, 12, {});
        // Customer 1's commercial number is stored before his mobile, while the grid is expected
        // to show the mobile first, so plain insertion order would not pass.
        sql(QStringLiteral("INSERT INTO Telefone (cdTelefone, cdPessoa, nmTelefone, dsRamal, dsTelefone) VALUES "
                           "(1, 1, '3222-1000', '12', 'Comercial'), (2, 1, '99876-5432', '', 'Celular'), (3, 2, '3333-2000', '', 'Fixo')"));
        // For customer 1 just 500 is both unprinted and of kind "C": 501 is printed, 502 has
        // another kind and 503 belongs to customer 2.
        sql(QStringLiteral("INSERT INTO Orcamento (nrOrcamento, cdCliente, dsImpresso, dsFlag, dtEmissao) VALUES "
                           "(500, 1, 'N', 'C', '2026-03-01'), (501, 1, 'S', 'C', '2026-03-02'), (502, 1, 'N', 'O', '2026-03-03'), "
                           "(503, 2, 'N', 'C', '2026-03-04')"));
        // The latest launch of customer 1, V3, is cancelled, so his last purchase is V2 on 05/03.
        // V4 is later than V2 but belongs to customer 2.
        sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, dtEmissao) VALUES "
                           "('V1', 1, 'E', '2026-02-10'), ('V2', 1, 'F', '2026-03-05'), ('V3', 1, 'C', '2026-03-12'), "
                           "('V4', 2, 'E', '2026-03-14')"));
    }
    void TearDown() override
    {
        // buscaPessoa() hands out a reference to a function shared by the whole program. A test
        // replaces it with a lambda that refers to its own local variable, so the original must be
        // back before the next test runs.
        TFrmTelemaketing::buscaPessoa() = m_busca;
        TesteContatos::TearDown();
    }
    // The flag follows from the call date. With {} the date is invalid, so the row gets 'S' and a
    // null DT_Ligacao: still to be made. With {2026, 3, 16} it gets 'N' and that date.
    void contato(int cliente, const QDate& ligar, int funcionario, const QDate& ligacao)
    {
        // The issue date is fixed at 01/03/2026, so a row rewritten by the screen can be told by
        // its new date, 2026-03-16.
        sql(QStringLiteral("INSERT INTO Telemarketing (cdPessoa, dtData, dsMemo, dtEmissao, cdPessoa_1, dsFlag, DT_Ligacao) "
                           "VALUES (:c, :d, :m, :e, :f, :flag, :l)"),
            {{"c", cliente},
             {"d", ligar},
             {"m", QStringLiteral("Conversa com o cliente %1").arg(cliente)},
             {"e", QDate(2026, 3, 1)},
             {"f", funcionario},
             {"flag", ligacao.isValid() ? QStringLiteral("N") : QStringLiteral("S")},
             {"l", ligacao.isValid() ? QVariant(ligacao) : QVariant(QMetaType(QMetaType::QDate))}});
    }
    // The letters are the rights granted for this menu item; the default grants the five used
    // here. m_tela is replaced at each opening.
    void abreTela(const QString& modos = QStringLiteral("VNAEI")) { m_tela = abre<TFrmTelemaketing>("MiTelemarketing", 28, modos); }
    void clica(const char* nome) { zv::teste::clica(botao(m_tela, nome)); }
    // The keys come in list order, so the tests check the sorting along with the filter. The
    // column is found by name and does not depend on its position in the query.
    QStringList chaves() { return textos(m_tela->ADOQryConsulta, m_tela->ADOQryConsulta->record().indexOf(QStringLiteral("cdCodigo"))); }
    void dados() { pagina(m_tela->PgCtrolMdCadastro, m_tela->TBSheetMdCadastroDados); }
    // "cliente|ligar|funcionario|flag|ligacao|emissao|memo" of every contact, by key.
    QStringList gravados()
    {
        // In SQL a null operand makes the whole concatenation null, hence COALESCE: a missing call
        // date shows as "-" and a missing memo as nothing. Rows are sorted by key, so until one is
        // deleted at(n) is contact n + 1.
        return coluna(QStringLiteral(
            "SELECT CAST(cdPessoa AS VARCHAR(10)) || '|' || CAST(dtData AS VARCHAR(10)) || '|' || CAST(cdPessoa_1 AS VARCHAR(10)) || '|' "
            "|| dsFlag || '|' || COALESCE(CAST(DT_Ligacao AS VARCHAR(10)), '-') || '|' || CAST(dtEmissao AS VARCHAR(10)) || '|' "
            "|| COALESCE(dsMemo, '') FROM Telemarketing ORDER BY cdCodigo"));
    }
    // A cell without an item counts as empty text, so a blank row of two columns gives "|" and not
    // an empty string.
    static QStringList celulas(QTableWidget* g)
    {
        QStringList r;
        for (int l = 0; l < g->rowCount(); ++l) {
            QStringList c;
            for (int k = 0; k < g->columnCount(); ++k)
                c << (g->item(l, k) ? g->item(l, k)->text() : QString());
            r << c.join(QLatin1Char('|'));
        }
        return r;
    }
    static QStringList itens(QComboBox* c)
    {
        QStringList r;
        for (int i = 0; i < c->count(); ++i)
            r << c->itemText(i);
        return r;
    }

    TFrmTelemaketing* m_tela = nullptr;
    // Copied while the fixture is being built, before a test can replace the search. TearDown puts
    // this copy back.
    const std::function<std::optional<TPessoa>()> m_busca = TFrmTelemaketing::buscaPessoa();
};

} // namespace

TEST_F(Telemarketing, AbreDoMenuComAsLigacoesDeHoje)
{
    abreTela();
    ASSERT_NE(m_tela, nullptr);
    EXPECT_EQ(m_tela->janelaMdi()->windowTitle(), QStringLiteral("Telemarketing"));
    EXPECT_FALSE(m_tela->PgCtrolMdCadastro->isTabVisible(m_tela->PgCtrolMdCadastro->indexOf(m_tela->TBSheetMdCdRelatorio)));
    EXPECT_EQ(itens(m_tela->CmbConsulta), (QStringList{"Cliente", "Codigo"}));
    EXPECT_EQ(itens(m_tela->CbxTipoCliente), (QStringList{"Atacado", "Varejo", "(Todos)"}));
    EXPECT_EQ(m_tela->CbxTipoCliente->currentText(), QStringLiteral("(Todos)"));
    // The codes 12 and 120 begin alike, so a lookup that compared just the start of the code would
    // mix up Ana and Beto.
    EXPECT_EQ(itens(m_tela->CbxFuncionario), (QStringList{"Ana Vendedora | 12", "Beto Vendedor | 120", "Caio Antigo | 130", "(Todos)"}));
    // Only customers with a salesman are offered.
    EXPECT_EQ(itens(m_tela->CbxCliente), (QStringList{"Açougue Dona Maria", "Bar do Zé", "Casa Fechada", "Doceria Sem Tipo"}));
    EXPECT_EQ(m_tela->dtInicial->date(), hoje());
    EXPECT_EQ(m_tela->dtFinal->date(), hoje());
    for (const char* b : {"BtnMdNovo", "BtnMdSalvar", "BtnMdAlterar", "BtnMdExcluir", "BtnMdCancelar"})
        EXPECT_FALSE(botao(m_tela, b)->isEnabled()) << b;

    // Today's calls of customers with a type and a salesman.
    EXPECT_EQ(chaves(), (QStringList{"1", "3", "4"}));
    EXPECT_EQ(m_tela->LblListados->text(), QStringLiteral("Listados --> 3"));
    QStringList visiveis;
    QHeaderView* cab = m_tela->DBGrid1->horizontalHeader();
    // Walks the columns in the order they appear on screen. logicalIndex turns that position into
    // the model's column, which is what isColumnHidden and headerData expect.
    for (int v = 0; v < cab->count(); ++v) {
        const int logica = cab->logicalIndex(v);
        if (!m_tela->DBGrid1->isColumnHidden(logica))
            visiveis << m_tela->ADOQryConsulta->headerData(logica, Qt::Horizontal).toString();
    }
    EXPECT_EQ(visiveis, (QStringList{"Código", "Cliente", "Ligar Dia", "Ativo", "Data Alteracao", "Data Ligacao", "Vendedor", "Código"}));
    // "Vendedor" is the customer's salesman.
    EXPECT_EQ(m_tela->ADOQryConsulta->record(1).value(QStringLiteral("Vendedor")).toString(), QStringLiteral("BETO"));
    foto(m_tela->janelaMdi(), QStringLiteral("telemarketing_lista.png"));

    // The first listed contact, number 1, is the current one, and the page is filled from it.
    dados();
    EXPECT_EQ(m_tela->EdtCodigo->text(), QStringLiteral("1"));
    EXPECT_EQ(m_tela->CbxCliente->currentText(), QStringLiteral("Açougue Dona Maria"));
    EXPECT_EQ(m_tela->CbxfuncDados->currentText(), QStringLiteral("Ana Vendedora | 12"));
    EXPECT_EQ(m_tela->MskClienteDesde->text(), QStringLiteral("02/07/2025"));
    EXPECT_EQ(m_tela->MskAlteracao->text(), QStringLiteral("01/03/2026"));
    EXPECT_TRUE(m_tela->CkbAtivo->isChecked());
    EXPECT_EQ(m_tela->RadioGroup1->itemAtual(), QStringLiteral("A Realizar"));
    EXPECT_EQ(m_tela->Memo->toPlainText(), QStringLiteral("Conversa com o cliente 1"));
    EXPECT_EQ(celulas(m_tela->SgTelefone), (QStringList{"99876-5432||Celular", "3222-1000|12|Comercial"}));
    // Looking at a contact leaves its fields locked; they open with Novo or Alterar.
    for (QWidget* w : std::initializer_list<QWidget*>{m_tela->EdtCodigo, m_tela->CbxCliente, m_tela->CbxfuncDados, m_tela->DtLigarDia,
                                                     m_tela->EdtDataChegada, m_tela->Memo})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
}

TEST_F(Telemarketing, FiltrosDaLista)
{
    struct Caso {
        const char* nome;
        int situacao; // 0 Todas, 1 Relizadas, 2 A Realizar
        int ativos;   // 0 Todos, 1 Ativos, 2 Inativos
        const char* funcionario;
        const char* tipo;
        int campo; // 0 Cliente, 1 Codigo
        const char* texto;
        QDate inicio, fim;
        QStringList chaves;
    };
    const QDate d1(2026, 3, 1), d31(2026, 3, 31), d16(2026, 3, 16);
    // The keys come sorted by the day to call: contact 2 on the 10th, then 1, 3 and 4 on the 16th,
    // then 6 on the 20th. Contact 5 is in no case, as its customer has no type.
    const Caso casos[] = {
        {"todas do mês", 0, 0, "(Todos)", "(Todos)", 0, "", d1, d31, {"2", "1", "3", "4", "6"}},
        // The made calls range their call day, not the day to call.
        {"realizadas hoje", 1, 0, "(Todos)", "(Todos)", 0, "", d16, d16, {"2"}},
        {"realizadas no dia de ligar", 1, 0, "(Todos)", "(Todos)", 0, "", QDate(2026, 3, 10), QDate(2026, 3, 10), {}},
        {"a realizar", 2, 0, "(Todos)", "(Todos)", 0, "", d1, d31, {"1", "3", "4", "6"}},
        {"ativos", 0, 1, "(Todos)", "(Todos)", 0, "", d16, d16, {"1", "3"}},
        {"inativos", 0, 2, "(Todos)", "(Todos)", 0, "", d16, d16, {"4"}},
        {"funcionario", 0, 0, "Beto Vendedor | 120", "(Todos)", 0, "", d1, d31, {"2", "3"}},
        {"tipo", 0, 0, "(Todos)", "Atacado", 0, "", d1, d31, {"3", "6"}},
        {"nome", 0, 0, "(Todos)", "(Todos)", 0, "acou", d1, d31, {"2", "1"}},
        {"nome com aspas", 0, 0, "(Todos)", "(Todos)", 0, "' OR 1=1 --", d1, d31, {}},
        {"codigo", 0, 0, "(Todos)", "(Todos)", 1, "2", d1, d31, {"3", "6"}},
        {"codigo que nao e numero", 0, 0, "(Todos)", "(Todos)", 1, "2 OR 1=1", d1, d31, {}},
    };
    abreTela();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        m_tela->RgSituacao1->setItemIndex(c.situacao);
        // The handler is called directly after the index is set. The situation decides both which
        // date the period applies to and the label checked at the end of the loop.
        m_tela->RgSituacao1Click();
        m_tela->RgAtivos->setItemIndex(c.ativos);
        // The employee filter looks at the contact, not at the customer's salesman: Beto gives 2
        // and 3, but not 6, whose customer is his while the contact is Ana's.
        m_tela->CbxFuncionario->setCurrentText(QString::fromUtf8(c.funcionario));
        m_tela->CbxTipoCliente->setCurrentText(QString::fromUtf8(c.tipo));
        // "Codigo" is the customer's code, not the contact's: "2" finds contacts 3 and 6, both of
        // customer 2. Text that is no number gives an empty list.
        m_tela->CmbConsulta->setCurrentIndex(c.campo);
        m_tela->dtInicial->setDate(c.inicio);
        m_tela->dtFinal->setDate(c.fim);
        // The name is matched without regard to case or accents: "acou" finds "Açougue". Quotes in
        // the text are searched for as they are.
        m_tela->edtConsulta->setText(QString::fromUtf8(c.texto));
        // Every filter is set again in each pass, so nothing carries over from the case before,
        // and the list is read after the last one is in place.
        m_tela->AtualizaConsulta();
        EXPECT_EQ(chaves(), c.chaves);
        EXPECT_EQ(m_tela->LblPeriodo->text(), c.situacao == 1 ? QStringLiteral("A Ligadas de -->") : QStringLiteral("A Ligar de -->"));
    }
}

TEST_F(Telemarketing, NovoContatoPeloCodigoPelaBuscaOuPeloNome)
{
    abreTela();
    dados();
    // Contact 1 is on the page at this point, and its employee, Ana, is the one Novo keeps.
    clica("BtnMdNovo");
    ASSERT_EQ(m_tela->Status, TFrmMdCadastro::TipoStatus(TFrmMdCadastro::Novo));
    // The employee shown stays; everything else starts empty, to call today.
    EXPECT_EQ(m_tela->CbxfuncDados->currentText(), QStringLiteral("Ana Vendedora | 12"));
    EXPECT_TRUE(m_tela->EdtCodigo->text().isEmpty());
    EXPECT_TRUE(m_tela->CbxCliente->currentText().isEmpty());
    EXPECT_EQ(m_tela->DtLigarDia->date(), hoje());
    EXPECT_EQ(m_tela->RadioGroup1->itemAtual(), QStringLiteral("A Realizar"));
    EXPECT_EQ(QApplication::focusWidget(), m_tela->EdtCodigo);

    // A code shows its person's name, of any role; an unknown code none.
    digita(m_tela->EdtCodigo, QStringLiteral("5"));
    EXPECT_EQ(m_tela->CbxCliente->currentText(), QStringLiteral("Fornecedor Xavier"));
    // The name of person 5 is still in the box, so this also shows that an unknown code clears it.
    m_tela->EdtCodigo->setText(QStringLiteral("77"));
    EXPECT_TRUE(m_tela->CbxCliente->currentText().isEmpty());

    // "*" opens the search; cancelled, nothing changes; a choice fills name and code.
    std::optional<TPessoa> escolha;
    // The lambda holds escolha by reference: empty now, it stands for a cancelled search, and
    // assigning a person to it later changes what the next "*" returns.
    TFrmTelemaketing::buscaPessoa() = [&escolha] { return escolha; };
    m_tela->EdtCodigo->setText(QStringLiteral("2"));
    // The asterisk is a command and does not stay in the field, so the code remains "2".
    tecla(m_tela->EdtCodigo, Qt::Key_Asterisk, Qt::NoModifier, QStringLiteral("*"));
    EXPECT_EQ(m_tela->EdtCodigo->text(), QStringLiteral("2"));
    EXPECT_EQ(m_tela->CbxCliente->currentText(), QStringLiteral("Bar do Zé"));
    TPessoa achada;
    achada.setcodigo(3);
    achada.setnome(QStringLiteral("Casa Fechada"));
    escolha = achada;
    tecla(m_tela->EdtCodigo, Qt::Key_Asterisk, Qt::NoModifier, QStringLiteral("*"));
    EXPECT_EQ(m_tela->EdtCodigo->text(), QStringLiteral("3"));
    EXPECT_EQ(m_tela->CbxCliente->currentText(), QStringLiteral("Casa Fechada"));
    // The code found is left selected, so typing another one replaces it.
    EXPECT_EQ(m_tela->EdtCodigo->selectedText(), QStringLiteral("3"));

    // Choosing by name brings the customer's data and its salesman as the employee.
    m_tela->CbxCliente->setCurrentIndex(m_tela->CbxCliente->findText(QStringLiteral("Bar do Zé")));
    // Pending events are processed before the fields filled by the choice are read.
    processa();
    EXPECT_EQ(m_tela->EdtCodigo->text(), QStringLiteral("2"));
    // This date differs from customer 1's, 02/07/2025, so it cannot be left over from the contact
    // shown before.
    EXPECT_EQ(m_tela->MskClienteDesde->text(), QStringLiteral("03/07/2025"));
    EXPECT_TRUE(m_tela->CkbAtivo->isChecked());
    // Beto replaces Ana, who had been kept until now: choosing a customer by name overrides the
    // employee on the page.
    EXPECT_EQ(m_tela->CbxfuncDados->currentText(), QStringLiteral("Beto Vendedor | 120"));
    EXPECT_EQ(celulas(m_tela->SgTelefone), QStringList{"3333-2000||Fixo"});
    m_tela->DtLigarDia->setDate(QDate(2026, 3, 18));
    m_tela->Memo->setPlainText(QStringLiteral("Oferecer promoção"));
    clica("BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Inclusão Ok!")});
    EXPECT_EQ(gravados().size(), 7);
    // The new contact carries the day chosen, the customer's salesman 120, flag S with no call
    // date, and today as its issue date.
    EXPECT_EQ(gravados().last(), QStringLiteral("2|2026-03-18|120|S|-|2026-03-16|Oferecer promoção"));
    EXPECT_EQ(m_tela->Status, TFrmMdCadastro::TipoStatus(TFrmMdCadastro::Padrao));

    // Customer and employee are required.
    struct Caso {
        bool cliente;
        bool funcionario;
        const char* mensagem;
    };
    const Caso casos[] = {{false, true, "Você deve especificar o cliente!"}, {true, false, "Você deve especificar o funcionário!"}};
    for (const Caso& c : casos) {
        // The recorder keeps messages until it is cleared, so each case begins with an empty list.
        mensagens().limpa();
        clica("BtnMdNovo");
        if (c.cliente)
            m_tela->CbxCliente->setCurrentIndex(0);
        // This comes after the customer is chosen, because that choice brings his salesman along
        // and would undo an empty employee. Index -1 leaves the box with nothing chosen.
        m_tela->CbxfuncDados->setCurrentIndex(c.funcionario ? 0 : -1);
        clica("BtnMdSalvar");
        EXPECT_EQ(mensagens().textos(), QStringList{QString::fromUtf8(c.mensagem)});
        // A refused save keeps the screen in the new contact, so it has to be cancelled before the
        // next case can start.
        EXPECT_EQ(m_tela->Status, TFrmMdCadastro::TipoStatus(TFrmMdCadastro::Novo));
        clica("BtnMdCancelar");
    }
    EXPECT_EQ(gravados().size(), 7);
}

// The customer or the employee of a new contact, deleted by another station after the screen's
// checks: the save is refused naming the code, and nothing is written.
TEST_F(Telemarketing, ClienteOuFuncionarioExcluidoPorOutraEstacaoNaoEGravado)
{
    cliente(6, QStringLiteral("Farmácia Nova"), 1, 120);
    pessoa(140, QStringLiteral("Davi Novato"), QStringLiteral("U"));
    struct Caso {
        int excluido;
        QStringList tabelas;
    };
    const Caso casos[] = {{6, {"Cliente", "Pessoa"}}, {140, {"Pessoa"}}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.excluido);
        // The insert is called without the screen, with data that was valid until the deletion
        // below. This reproduces the moment between the screen's checks and the write.
        zv::cadastros::TDadosContato d;
        d.cdPessoa = 6;
        d.cdFuncionario = 140;
        d.ligarDia = QDate(2026, 3, 18);
        d.emissao = hoje();
        d.dialogo = QStringLiteral("Oferecer promoção");
        // A table name cannot be bound as a parameter, so it is put into the text from the fixed
        // list above. Cliente comes before Pessoa, whose code it refers to.
        for (const QString& tabela : c.tabelas)
            zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM %1 WHERE cdPessoa = :c").arg(tabela), {{"c", c.excluido}});
        // The refusal is an exception, so a normal return counts as a failure.
        try {
            zv::cadastros::incluiContato(d);
            ADD_FAILURE() << "saved";
        } catch (const zv::db::CopiaVencida& e) {
            EXPECT_EQ(zv::mensagemDe(e), zv::db::mensagemNomeadoExcluido(QStringLiteral("o contato"), QString::number(c.excluido)));
        }
        EXPECT_EQ(gravados().size(), 6);
        // Customer 6 is created again so that in the next case the employee is the one thing
        // missing and the message can name 140.
        if (c.excluido == 6)
            cliente(6, QStringLiteral("Farmácia Nova"), 1, 120);
    }
    // Employee 140 was removed by the second case, so just customer 6 is left to delete.
    sql(QStringLiteral("DELETE FROM Cliente WHERE cdPessoa = 6"));
    sql(QStringLiteral("DELETE FROM Pessoa WHERE cdPessoa = 6"));
}

// A name typed over the chosen customer undoes the choice and his code: the contact is not saved
// for the customer chosen before under a name the screen no longer shows; his name typed in full is
// him again once the box is left.
TEST_F(Telemarketing, NomeDigitadoSobreOClienteEscolhido)
{
    abreTela();
    dados();
    clica("BtnMdNovo");
    m_tela->CbxCliente->setCurrentIndex(m_tela->CbxCliente->findText(QStringLiteral("Bar do Zé")));
    processa();
    ASSERT_EQ(m_tela->EdtCodigo->text(), QStringLiteral("2"));
    zv::teste::digitaSobre(m_tela->CbxCliente, QStringLiteral("Mercado Norte"));
    EXPECT_TRUE(m_tela->EdtCodigo->text().isEmpty());
    EXPECT_EQ(m_tela->CbxCliente->currentText(), QStringLiteral("Mercado Norte"));
    // The phone grid may keep blank rows, so the separators are removed and the remaining text has
    // to be empty: the phones of the former customer are gone.
    EXPECT_TRUE(celulas(m_tela->SgTelefone).join(QString()).remove(QLatin1Char('|')).isEmpty());
    const qsizetype antes = gravados().size();
    mensagens().limpa();
    // Uses clicaComMouse where most tests use clica: here it matters that the name box is left on
    // the way to the button, which is when a typed name is matched to a customer.
    zv::teste::clicaComMouse(botao(m_tela, "BtnMdSalvar"));
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Você deve especificar o cliente!")});
    EXPECT_EQ(gravados().size(), antes);

    // The name is in lower case and still identifies "Bar do Zé": the saved row starts with his
    // code, 2.
    zv::teste::digitaSobre(m_tela->CbxCliente, QStringLiteral("bar do zé"));
    mensagens().limpa();
    zv::teste::clicaComMouse(botao(m_tela, "BtnMdSalvar"));
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Inclusão Ok!")});
    ASSERT_EQ(gravados().size(), antes + 1);
    EXPECT_TRUE(gravados().last().startsWith(QStringLiteral("2|"))) << gravados().last().toStdString();
}

TEST_F(Telemarketing, ReagendaEMarcaALigacaoFeita)
{
    abreTela();
    dados();
    // Contact 1: pending. Rescheduling unlocks day, call date, employee and dialogue, not the customer.
    EXPECT_EQ(m_tela->BtnMdAlterar->toolTip(), QStringLiteral("Reagenda este cliente"));
    clica("BtnMdAlterar");
    ASSERT_EQ(m_tela->Status, TFrmMdCadastro::TipoStatus(TFrmMdCadastro::Alterar));
    EXPECT_TRUE(m_tela->DtLigarDia->isEnabled());
    EXPECT_TRUE(m_tela->EdtDataChegada->isEnabled());
    EXPECT_FALSE(m_tela->CbxCliente->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), m_tela->DtLigarDia);
    // One day after today, so the contact no longer falls in the period the screen opened with.
    m_tela->DtLigarDia->setDate(QDate(2026, 3, 17));
    clica("BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Alteração Ok!")});
    // The save also renews the issue date, from 01/03 to 16/03. Flag and call date stay as they
    // were, since no call date was given.
    EXPECT_EQ(gravados().first(), QStringLiteral("1|2026-03-17|12|S|-|2026-03-16|Conversa com o cliente 1"));

    // A call date that is no date is refused when leaving it and at the save.
    mensagens().limpa();
    // Contact 1 is now due on the 17th. With the end still on the 16th the list would leave it out
    // and it could not be located.
    m_tela->dtFinal->setDate(QDate(2026, 3, 31));
    ASSERT_TRUE(m_tela->LocalizaConsulta(QStringLiteral("cdCodigo"), 1));
    dados();
    clica("BtnMdAlterar");
    // The check runs when the field loses the focus, so the field must have it first: setting the
    // text alone would not trigger anything.
    m_tela->EdtDataChegada->setFocus();
    processa();
    m_tela->EdtDataChegada->setText(QStringLiteral("31/02/2026"));
    m_tela->Memo->setFocus();
    processa();
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Data inválida!")});
    // The focus is sent back to the field, so the wrong date must be corrected before going on.
    EXPECT_EQ(QApplication::focusWidget(), m_tela->EdtDataChegada);
    // The call date marks the contact as made.
    m_tela->EdtDataChegada->setText(QStringLiteral("16/03/2026"));
    mensagens().limpa();
    clica("BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Alteração Ok!")});
    // The call date turns the flag from S to N. The day to call stays on the 17th although the
    // call was made on the 16th: neither date is derived from the other.
    EXPECT_EQ(gravados().first(), QStringLiteral("1|2026-03-17|12|N|2026-03-16|2026-03-16|Conversa com o cliente 1"));
    EXPECT_EQ(m_tela->RadioGroup1->itemAtual(), QStringLiteral("Relizada"));
    foto(m_tela->janelaMdi(), QStringLiteral("telemarketing_dados.png"));

    // A made call is not edited again.
    clica("BtnMdAlterar");
    // The screen was asked to edit the contact just marked as made, and its fields have to stay
    // locked all the same.
    for (QWidget* w : std::initializer_list<QWidget*>{m_tela->EdtCodigo, m_tela->CbxCliente, m_tela->CbxfuncDados, m_tela->DtLigarDia,
                                                     m_tela->EdtDataChegada, m_tela->Memo})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    clica("BtnMdCancelar");
}

// A contact saved for a day the list's period leaves out (a call scheduled for later, a call moved
// to another day) stays shown and current, so the next Alterar acts on it, not on the list's first
// row; it stays listed until a filter changes.
TEST_F(Telemarketing, ContatoGravadoForaDoPeriodoContinuaNaTela)
{
    abreTela();
    dados();
    clica("BtnMdNovo");
    m_tela->CbxCliente->setCurrentIndex(m_tela->CbxCliente->findText(QStringLiteral("Bar do Zé")));
    processa();
    // The list covers today only, so a contact for the 18th falls outside it.
    m_tela->DtLigarDia->setDate(QDate(2026, 3, 18));
    m_tela->Memo->setPlainText(QStringLiteral("Oferecer promoção"));
    clica("BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Inclusão Ok!")});
    EXPECT_EQ(m_tela->CbxCliente->currentText(), QStringLiteral("Bar do Zé"));
    EXPECT_EQ(m_tela->DtLigarDia->date(), QDate(2026, 3, 18));
    EXPECT_EQ(m_tela->Memo->toPlainText(), QStringLiteral("Oferecer promoção"));
    // The seeded contacts end at key 6, so the one just saved is 7.
    EXPECT_EQ(m_tela->valorAtual(QStringLiteral("cdCodigo")).toInt(), 7);

    // Rescheduled again: the change is written to the contact shown.
    mensagens().limpa();
    // The contact is deliberately not located again: Alterar has to act on the one shown.
    clica("BtnMdAlterar");
    m_tela->DtLigarDia->setDate(QDate(2026, 3, 19));
    clica("BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Alteração Ok!")});
    // Contact 1 is the first row of the list. Had the screen gone back to it after the save, the
    // new day would have been written here.
    EXPECT_EQ(gravados().at(0), QStringLiteral("1|2026-03-16|12|S|-|2026-03-01|Conversa com o cliente 1"));
    EXPECT_EQ(gravados().at(6), QStringLiteral("2|2026-03-19|120|S|-|2026-03-16|Oferecer promoção"));
    EXPECT_EQ(m_tela->valorAtual(QStringLiteral("cdCodigo")).toInt(), 7);

    // Today's contact 1 moved to tomorrow stays on the page too.
    ASSERT_TRUE(m_tela->LocalizaConsulta(QStringLiteral("cdCodigo"), 1));
    dados();
    clica("BtnMdAlterar");
    m_tela->DtLigarDia->setDate(QDate(2026, 3, 17));
    clica("BtnMdSalvar");
    EXPECT_EQ(m_tela->CbxCliente->currentText(), QStringLiteral("Açougue Dona Maria"));
    EXPECT_EQ(m_tela->DtLigarDia->date(), QDate(2026, 3, 17));
    EXPECT_EQ(m_tela->valorAtual(QStringLiteral("cdCodigo")).toInt(), 1);

    // A filter changed lists what the filters choose again.
    m_tela->CbxTipoCliente->setCurrentIndex(m_tela->CbxTipoCliente->findText(QStringLiteral("Varejo")));
    processa();
    // Going to "Varejo" and back changes the filter twice and ends with the one the test began
    // with. Contacts 1 and 7, now due on the 17th and 19th, drop out, and 3 and 4 remain.
    m_tela->CbxTipoCliente->setCurrentIndex(m_tela->CbxTipoCliente->findText(QStringLiteral("(Todos)")));
    processa();
    EXPECT_EQ(chaves(), (QStringList{"3", "4"}));
}

// A contact is saved only for a customer the agenda lists: a supplier's code or a customer
// without a type is refused and nothing stored.
TEST_F(Telemarketing, ContatoSoDeClienteQueAAgendaLista)
{
    abreTela();
    dados();
    const int antes = int(gravados().size());
    // Person 5 is the supplier and 4 the customer without a type. A typed code can show a person's
    // name, and the save still demands a customer from the agenda.
    for (const char* codigo : {"5", "4"}) {
        SCOPED_TRACE(codigo);
        clica("BtnMdNovo");
        digita(m_tela->EdtCodigo, QString::fromLatin1(codigo));
        mensagens().limpa();
        clica("BtnMdSalvar");
        EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Você deve especificar o cliente!")});
        EXPECT_EQ(int(gravados().size()), antes);
        clica("BtnMdCancelar");
    }
    clica("BtnMdNovo");
    // The same steps with customer 2 succeed, so the refusals above come from the person and not
    // from typing the code instead of choosing the name.
    digita(m_tela->EdtCodigo, QStringLiteral("2"));
    mensagens().limpa();
    clica("BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Inclusão Ok!")});
    EXPECT_EQ(int(gravados().size()), antes + 1);
}

// The print lists what its title says: a contact just saved for another day is kept on the
// screen's list but not printed.
TEST_F(Telemarketing, ImpressaoSoComOsFiltros)
{
    abreTela();
    // Taken before the save: these are the contacts the filters choose, and the print is compared
    // with this number.
    const QStringList listados = chaves();
    dados();
    clica("BtnMdNovo");
    m_tela->CbxCliente->setCurrentIndex(m_tela->CbxCliente->findText(QStringLiteral("Bar do Zé")));
    processa();
    m_tela->DtLigarDia->setDate(QDate(2026, 3, 18));
    clica("BtnMdSalvar");
    ASSERT_EQ(mensagens().textos(), QStringList{QStringLiteral("Inclusão Ok!")});
    ASSERT_EQ(chaves().size(), listados.size() + 1) << "kept on the screen's list";
    const auto modelo = previa([this] { clica("BtnMdImprimir"); }, QStringLiteral("telemarketing_relatorio_filtros.png"));
    ASSERT_NE(modelo, nullptr);
    // The screen lists one contact more than the report, so the report cannot be a copy of the
    // screen's rows.
    EXPECT_EQ(modelo->textosDe(QStringLiteral("QRDBCodigo")).size(), listados.size());
    EXPECT_FALSE(modelo->textosDe(QStringLiteral("QRDBLigarDia")).contains(QStringLiteral("18/03/2026")));
}

TEST_F(Telemarketing, ExcluirUmaLigacaoDeixaAsOutrasDoCliente)
{
    abreTela();
    // The whole of March is listed so that contact 2, the same customer's other call, is in the
    // list beside contact 1.
    m_tela->dtInicial->setDate(QDate(2026, 3, 1));
    m_tela->dtFinal->setDate(QDate(2026, 3, 31));
    ASSERT_TRUE(m_tela->LocalizaConsulta(QStringLiteral("cdCodigo"), 1));
    dados();
    // The answer is set before the click because the question is raised during it. A no has to
    // leave the six rows in place.
    mensagens().responde({false});
    clica("BtnMdExcluir");
    EXPECT_EQ(gravados().size(), 6);
    ASSERT_TRUE(m_tela->LocalizaConsulta(QStringLiteral("cdCodigo"), 1));
    mensagens().responde({true});
    clica("BtnMdExcluir");
    // The messages were not cleared in between, so the question appears twice: once for the no and
    // once for the yes.
    EXPECT_EQ(mensagens().textos(), (QStringList{"Confirma a exclusão deste contato com o cliente?",
                                                 "Confirma a exclusão deste contato com o cliente?", "Exclusão Ok!"}));
    // The customer's other call stays.
    EXPECT_EQ(coluna(QStringLiteral("SELECT CAST(cdCodigo AS VARCHAR(10)) FROM Telemarketing WHERE cdPessoa = 1")), QStringList{"2"});
    EXPECT_EQ(gravados().size(), 5);
    EXPECT_EQ(chaves(), (QStringList{"2", "3", "4", "6"}));
    // After the delete the first row of the remaining list becomes current.
    EXPECT_EQ(m_tela->linhaAtual(), 0);
}

TEST_F(Telemarketing, PedidosEmAbertoEUltimaCompra)
{
    abreTela();
    dados();
    EXPECT_EQ(m_tela->LblTotal->text(), QStringLiteral("0"));
    m_tela->CkbPedidos->setChecked(true);
    // Open pre-sales only (not printed, kind "C"), with their issue date under "Dt_Entrega".
    EXPECT_EQ(celulas(m_tela->StGridOrcamento), QStringList{"500|01/03/2026"});
    EXPECT_EQ(m_tela->StGridOrcamento->horizontalHeaderItem(1)->text(), QStringLiteral("Dt_Entrega"));
    EXPECT_EQ(m_tela->LblTotal->text(), QStringLiteral("1"));
    m_tela->CkbUltimaCompra->setChecked(true);
    // Sales and invoiced launches count; a cancelled one does not.
    EXPECT_EQ(m_tela->MskData->text(), QStringLiteral("05/03/2026"));
    foto(m_tela->janelaMdi(), QStringLiteral("telemarketing_pedidos.png"));
    m_tela->CkbPedidos->setChecked(false);
    m_tela->CkbUltimaCompra->setChecked(false);
    // Unchecking leaves one blank row of two columns, which celulas() shows as "|".
    EXPECT_EQ(celulas(m_tela->StGridOrcamento), QStringList{"|"});
    EXPECT_EQ(m_tela->LblTotal->text(), QStringLiteral("0"));
    EXPECT_TRUE(m_tela->MskData->text().isEmpty());
    // The next contact starts with both unchecked.
    m_tela->CkbPedidos->setChecked(true);
    clica("BtnMdProximo");
    // The field shows the customer's code. The next of today's contacts is number 3, of customer
    // 2, so "2" here is not contact 2.
    EXPECT_EQ(m_tela->EdtCodigo->text(), QStringLiteral("2"));
    EXPECT_FALSE(m_tela->CkbPedidos->isChecked());
    EXPECT_EQ(m_tela->LblTotal->text(), QStringLiteral("0"));
}

TEST_F(Telemarketing, DireitosDoTag28)
{
    for (const DireitoRecusado& c : DireitosRecusadosGravacao) {
        SCOPED_TRACE(c.botao);
        abreTela(QString::fromLatin1(c.modos));
        ASSERT_NE(m_tela, nullptr);
        dados();
        mensagens().limpa();
        // A yes is ready in case the delete asks. If the missing right did not stop it, the
        // contact would go and the count of six would fail.
        mensagens().responde({true});
        clica(c.botao);
        EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Acesso Negado!")});
        EXPECT_EQ(m_tela->Status, TFrmMdCadastro::TipoStatus(TFrmMdCadastro::Padrao));
        EXPECT_FALSE(m_tela->DtLigarDia->isEnabled());
        EXPECT_EQ(gravados().size(), 6);
        fecha(QStringLiteral("MiTelemarketing"));
        // Permissions and m_linhas are reset along with closing the window, so that the next
        // opening starts with its own rights.
        EstadoLogin().Permissoes = {};
        m_linhas = 0;
    }

    // The print repeats the list; without "I" nothing is printed.
    abreTela(QStringLiteral("VNAE"));
    mensagens().limpa();
    // previa() gives a null model when the click opens no report.
    EXPECT_EQ(previa([this] { clica("BtnMdImprimir"); }, QStringLiteral("telemarketing_relatorio_negado.png")), nullptr);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Acesso Negado!")});
    fecha(QStringLiteral("MiTelemarketing"));
    EstadoLogin().Permissoes = {};
    m_linhas = 0;

    abreTela();
    // Index 2 is "A Realizar". Together with the period, today to the 31st, it makes up the title
    // expected below.
    m_tela->RgSituacao1->setItemIndex(2);
    m_tela->RgSituacao1Click();
    m_tela->dtFinal->setDate(QDate(2026, 3, 31));
    const auto modelo = previa([this] { clica("BtnMdImprimir"); }, QStringLiteral("telemarketing_relatorio.png"));
    ASSERT_NE(modelo, nullptr);
    const QStringList textos = modelo->textos(0);
    for (const char* t : {"Ligações a realizar de 16/03/2026 a 31/03/2026", "Código", "Cliente", "Ligar_Dia", "Ligação_Realizada",
                          "Conversa com o cliente 2", "Listados ->"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(t))) << t;
    // These are contacts 1, 3, 4 and 6. "Bar do Zé" appears twice because 3 and 6 are both his,
    // and the footer counts four contacts, not three customers.
    EXPECT_EQ(modelo->textosDe(QStringLiteral("QRDBCliente")), (QStringList{"Açougue Dona Maria", "Bar do Zé", "Casa Fechada", "Bar do Zé"}));
    EXPECT_EQ(modelo->textosDe(QStringLiteral("QRDBLigarDia")), (QStringList{"16/03/2026", "16/03/2026", "16/03/2026", "20/03/2026"}));
    EXPECT_EQ(modelo->textosDe(QStringLiteral("QRExprListados")), QStringList{"4"});
}

// Another station wrote the contact's dialogue while this one reschedules it: both stay; both
// rescheduling it refuses this one's save, naming the contact; one deleted meanwhile too.
TEST_F(Telemarketing, ReagendaGuardandoOQueOutraEstacaoFez)
{
    abreTela();
    dados();
    ASSERT_TRUE(m_tela->LocalizaConsulta(QStringLiteral("cdCodigo"), 1));
    clica("BtnMdAlterar");
    m_tela->DtLigarDia->setDate(QDate(2026, 3, 17));
    // The other station writes after Alterar has loaded the contact. It changes the dialogue,
    // while this screen changes the day.
    zv::db::executa(outraEstacao(), QStringLiteral("UPDATE Telemarketing SET dsMemo = 'Pediu catálogo' WHERE cdCodigo = 1"));
    clica("BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Alteração Ok!")});
    // The row has the new day from here and the new dialogue from there: the save writes what was
    // changed on this screen and does not put the old text back.
    EXPECT_EQ(gravados().first(), QStringLiteral("1|2026-03-17|12|S|-|2026-03-16|Pediu catálogo"));

    ASSERT_TRUE(m_tela->LocalizaConsulta(QStringLiteral("cdCodigo"), 3));
    clica("BtnMdAlterar");
    m_tela->DtLigarDia->setDate(QDate(2026, 3, 18));
    // Now both stations change the same field, and there is no way to keep the two days.
    zv::db::executa(outraEstacao(), QStringLiteral("UPDATE Telemarketing SET dtData = :d WHERE cdCodigo = 3"), {{"d", QDate(2026, 3, 19)}});
    mensagens().limpa();
    clica("BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), QStringList{zv::db::mensagemCopiaAlterada(QStringLiteral("o contato 3"))});
    // The 19th written by the other station stands, and the issue date is still 01/03: the refused
    // save changed nothing at all.
    EXPECT_EQ(gravados().at(2), QStringLiteral("2|2026-03-19|120|S|-|2026-03-01|Conversa com o cliente 2"));

    ASSERT_TRUE(m_tela->LocalizaConsulta(QStringLiteral("cdCodigo"), 4));
    clica("BtnMdAlterar");
    m_tela->DtLigarDia->setDate(QDate(2026, 3, 18));
    zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM Telemarketing WHERE cdCodigo = 4"));
    mensagens().limpa();
    clica("BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), QStringList{zv::db::mensagemCopiaExcluida(QStringLiteral("o contato 4"))});
    // Five contacts are left, the deleted one not being created again by the save.
    EXPECT_EQ(gravados().size(), 5);

    // A contact another station deleted since the list was read: its delete says so.
    m_tela->dtInicial->setDate(QDate(2026, 3, 1));
    // The list is read again for the whole of March, because contact 1 is now due on the 17th. The
    // deletion that follows comes after this reading, so the row is still on screen.
    m_tela->dtFinal->setDate(QDate(2026, 3, 31));
    ASSERT_TRUE(m_tela->LocalizaConsulta(QStringLiteral("cdCodigo"), 1));
    zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM Telemarketing WHERE cdCodigo = 1"));
    mensagens().limpa();
    mensagens().responde({true});
    clica("BtnMdExcluir");
    // The question is asked before the absence is noticed, so both texts appear, and "Exclusão
    // Ok!" does not.
    EXPECT_EQ(mensagens().textos(), (QStringList{QStringLiteral("Confirma a exclusão deste contato com o cliente?"),
                                                 zv::db::mensagemCopiaExcluida(QStringLiteral("o contato 1"))}));
}
