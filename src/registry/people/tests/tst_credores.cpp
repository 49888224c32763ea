/*
 * Drives the creditor screen through its widgets and checks each outcome in what the screen shows,
 * what the tables hold, and which messages and events were recorded. The fixture seeds the same
 * creditors before each test, and its helpers repeat a user's gestures, such as pressing New or
 * filling a masked field. A typical test opens the screen, shows a creditor or starts a new one,
 * edits fields, clicks a button by name and compares the result. Recorded messages pile up until
 * cleared, so tests empty the recorder between steps and queue the answers before the click that
 * asks. The state is chosen before the city, because it decides which cities can be picked.
 */
#include "TesteCredores.h"

#include "people/credores/GravacaoCredor.h"
#include "platform/db/Relogio.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/report/Modelo.h"

#include <QApplication>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QToolButton>
#include <functional>

using namespace zv::teste;
using CampoCredor = zv::cadastros::CampoFiltroCredor;

namespace {

// Three listed creditors: a legal one with two phones, an inactive natural one whose stored city
// is not among its state's municipalities, and a legal one whose name holds a "%"; a creditor
// without an address (never listed) and a supplier holding a CNPJ no creditor has.
class Credores : public TesteCredores {
protected:
    void SetUp() override
    {
        // This override replaces the base set-up, so the base has to be called by hand, and before
        // the inserts that build on it.
        TesteCredores::SetUp();
        // The city is stored in mixed case on purpose: the pick list holds "SAO PAULO", so showing
        // this creditor exercises the match that ignores case.
        credor(1, QStringLiteral("Ágil Serviços"), QStringLiteral("J"), QStringLiteral("Sao Paulo"), QStringLiteral("SP"));
        juridica(1, QStringLiteral("11222333000181"), QStringLiteral("Agil Servicos Ltda"), QStringLiteral("Rita"));
        sql(QStringLiteral("UPDATE P_Juridica SET dsInscricaoEstadual = '110042490114', dsTelefContato = '3333-4444', "
                           "dsRamalContato = '12' WHERE cdPessoa = 1"));
        // dsUsuario and dtAlteracao form the stamp shown on the data page as "7 ANA" and
        // 02/03/2026. The change test expects both values to survive a save.
        sql(QStringLiteral("UPDATE Pessoa SET dsEmail = 'contato@agil.com', dsEmailNFe = 'nfe@agil.com', dsUsuario = '7 ANA', "
                           "dtAlteracao = :d, dsMemo = 'Paga às sextas' WHERE cdPessoa = 1"),
            {{"d", QDate(2026, 3, 2)}});
        // Both numbers begin with 1111, so a phone filter on that prefix gives two rows for this
        // one creditor, and the report prints the two joined in one text.
        telefone(1, 1, QStringLiteral("1111-0001"), QStringLiteral("10"), QStringLiteral("Fixo"));
        telefone(2, 1, QStringLiteral("1111-0002"), QStringLiteral("20"), QStringLiteral("Celular"));
        // The last argument "N" makes this creditor inactive; the calls that omit it create active
        // ones.
        credor(2, QStringLiteral("Bruno Credor"), QStringLiteral("F"), QStringLiteral("Vila Perdida"), QStringLiteral("MG"),
               QStringLiteral("N"));
        // The refusal and change tests type this same CPF again as a document that already belongs
        // to another creditor.
        fisica(2, QStringLiteral("11144477735"), QStringLiteral("Mineiro"), QDate(1970, 5, 1));
        sql(QStringLiteral("UPDATE Endereco SET dsBairro = 'Vila Nova' WHERE cdPessoa = 2"));
        credor(3, QStringLiteral("Casa 100% Aluguel"), QStringLiteral("J"), QStringLiteral("ARARAQUARA"), QStringLiteral("SP"));
        juridica(3, QStringLiteral("44555666000199"), QStringLiteral("Casa Aluguel SA"), {});
        // The name would sort first, so a listing that stopped requiring an address would show it
        // at the top. The helper also creates an address row, which is why that row is deleted
        // afterwards.
        credor(4, QStringLiteral("Aaa Sem Endereco"), QStringLiteral("J"), QStringLiteral("SAO PAULO"), QStringLiteral("SP"));
        sql(QStringLiteral("DELETE FROM Endereco WHERE cdPessoa = 4"));
        // Made as a plain person with its own Fornecedor row, so it stays outside the creditor
        // list. Its CNPJ starts with 11222 like creditor 1's, which makes the CNPJ filter prove
        // that suppliers are left out.
        pessoa(5, QStringLiteral("Fornecedor Igual"), QStringLiteral("F"), QStringLiteral("J"));
        sql(QStringLiteral("INSERT INTO Fornecedor (cdPessoa) VALUES (5)"));
        juridica(5, QStringLiteral("11222333000262"), QStringLiteral("Fornecedor Igual Ltda"), {});
    }
    // Runs a query whose single parameter is :c and returns the value as text. The queries join
    // columns with || to compare several at once; a NULL in any of them makes the whole text NULL,
    // so columns that may be empty are wrapped in COALESCE.
    QString um1(const char* consulta, int cd) { return um(QString::fromUtf8(consulta), {{"c", cd}}).toString(); }
    // Turns to the data page before clicking New, so the call works from whichever page the test
    // left open.
    void novo()
    {
        pagina(m_cred->PgCtrolMdCadastro, m_cred->TBSheetMdCadastroDados);
        clicaCred("BtnMdNovo");
    }
    // Typing goes in at the cursor, and a masked field shows its separators even when empty, so
    // the cursor is moved to the start first. Nothing is cleared here: a caller that replaces an
    // existing document clears the field before the call.
    void digitaMascara(QLineEdit* e, const QString& texto)
    {
        e->setFocus();
        e->setCursorPosition(0);
        digita(e, texto);
    }
    // Selecting a state changes the list of cities, so this has to run before cidade(). An unknown
    // name makes findText return -1, which leaves no state selected.
    void estado(const QString& uf)
    {
        m_cred->CbxEstado->setCurrentIndex(m_cred->CbxEstado->findText(uf));
        processa();
    }
    void cidade(const QString& nome)
    {
        m_cred->CbxCidade->setCurrentIndex(m_cred->CbxCidade->findText(nome));
        processa();
    }
    // Clicks the button instead of setting an index, so the screen reacts as it does to a user
    // choosing the natural kind.
    void fisicaD() { m_cred->RgPessoaD->findChild<QRadioButton*>(QStringLiteral("RgPessoaDItem0"))->click(); }
};

} // namespace

// The screen opens from its menu item on the list page, filtering by name with "%": every creditor
// that has an address, by name, with the screen's columns and the count.
TEST_F(Credores, AbreDoMenuComAListaDeCredores)
{
    TFrmCdDiversos* t = abreCredores();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), QStringLiteral("Cadastro de Credores Diversos"));
    EXPECT_EQ(t->PgCtrolMdCadastro->currentWidget(), t->TBSheetMdCadastroConsulta);
    // The page that holds the report stays hidden from the user.
    EXPECT_FALSE(t->PgCtrolMdCadastro->isTabVisible(t->PgCtrolMdCadastro->indexOf(t->TBSheetMdCdRelatorio)));
    EXPECT_EQ(t->CmbConsulta->currentText(), QStringLiteral("Nome"));
    EXPECT_EQ(t->edtConsulta->text(), QStringLiteral("%"));
    EXPECT_EQ(lista(), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(t->LblListados->text(), QStringLiteral("Listados--> 3"));
    QStringList vistos;
    // Walks the header by visual position and skips hidden sections, so the expected titles are
    // the ones a user sees, in the order seen, and not the model's column order.
    const QHeaderView* h = t->DBGrid1->horizontalHeader();
    for (int v = 0; v < h->count(); ++v)
        if (!h->isSectionHidden(h->logicalIndex(v)))
            vistos << t->ADOQryConsulta->headerData(h->logicalIndex(v), Qt::Horizontal).toString();
    EXPECT_EQ(vistos, (QStringList{"Código", "Credor", "Endereço", "Complemento", "Bairro", "Cidade", "CEP", "Estado", "Comissão",
                                   "Email DANFE", "Número"}));
    foto(t, QStringLiteral("credores_lista.png"));
}

// Every filter of the list page from the screen's start; the document filters put the kind filter
// back to "Todos"; "Todos" ignores the text.
TEST_F(Credores, FiltrosDaLista)
{
    struct Caso {
        const char* nome;
        CampoCredor campo;
        const char* texto;
        // Radio positions. For the kind, 0 is everyone, 1 natural and 2 legal; for the situation,
        // 0 is everyone, 1 active and 2 inactive.
        int pessoa, situacao;
        QStringList esperados;
    };
    // The document cases start from the kind that would exclude their own result: CNPJ 11222 is
    // sought with "natural" selected, yet legal creditor 1 is expected. That passes only if the
    // filter puts the kind back to everyone.
    const Caso casos[] = {
        {"nome sem acento nem caixa", CampoCredor::Nome, "agil", 0, 0, {"1"}},
        {"o % do usuário vale no meio", CampoCredor::Nome, "casa%aluguel", 0, 0, {"3"}},
        {"apóstrofo não quebra", CampoCredor::Nome, "d'agil", 0, 0, {}},
        {"código do começo", CampoCredor::Codigo, "2", 0, 0, {"2"}},
        {"endereço", CampoCredor::Endereco, "rua 3", 0, 0, {"3"}},
        {"bairro", CampoCredor::Bairro, "vila", 0, 0, {"2"}},
        {"uma linha por telefone", CampoCredor::Telefone, "1111", 0, 0, {"1", "1"}},
        {"CNPJ lista todos os tipos", CampoCredor::Cnpj, "11222", 1, 0, {"1"}},
        {"CPF lista todos os tipos", CampoCredor::Cpf, "111444", 2, 0, {"2"}},
        {"físicos", CampoCredor::Nome, "", 1, 0, {"2"}},
        {"jurídicos", CampoCredor::Nome, "", 2, 0, {"1", "3"}},
        {"ativos", CampoCredor::Nome, "", 0, 1, {"1", "3"}},
        {"inativos", CampoCredor::Nome, "", 0, 2, {"2"}},
        {"todos ignora o texto", CampoCredor::Todos, "zzz", 0, 0, {"1", "2", "3"}},
        {"nenhum", CampoCredor::Nome, "nada", 0, 0, {}},
    };
    TFrmCdDiversos* t = abreCredores();
    ASSERT_NE(t, nullptr);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const bool documento = c.campo == CampoCredor::Cnpj || c.campo == CampoCredor::Cpf;
        // All cases share one open screen, so each starts from an empty name filter. The filter
        // goes back to the name before the radios are touched, because an active document filter
        // would override the kind being set.
        filtro(CampoCredor::Nome, {});
        escolhe(t->RgPessoa, 0);
        escolhe(t->RGAtvInatv, c.situacao);
        // A document filter chosen after a kind; any other filter with its kind.
        if (documento)
            escolhe(t->RgPessoa, c.pessoa);
        filtro(c.campo, QString::fromUtf8(c.texto));
        if (!documento && c.pessoa)
            escolhe(t->RgPessoa, c.pessoa);
        EXPECT_EQ(lista(), c.esperados);
        // The label counts rows, not creditors: the phone case expects 2 although both rows belong
        // to creditor 1.
        EXPECT_EQ(t->LblListados->text(), QStringLiteral("Listados--> %1").arg(c.esperados.size()));
        if (documento) {
            EXPECT_EQ(t->RgPessoa->ItemIndex(), 0);
            // Another kind chosen while a document filter is on goes back to "Todos" too.
            escolhe(t->RgPessoa, 1);
            EXPECT_EQ(t->RgPessoa->ItemIndex(), 0);
            EXPECT_EQ(lista(), c.esperados);
        }
    }
}

// A clicked column title orders "Todos" and, from then on, every filter; a memo column is refused.
TEST_F(Credores, OrdemPeloTituloClicado)
{
    TFrmCdDiversos* t = abreCredores();
    ASSERT_NE(t, nullptr);
    filtro(CampoCredor::Todos, {});
    const int cidade = t->ADOQryConsulta->record().indexOf(QStringLiteral("Cidade"));
    ASSERT_GE(cidade, 0);
    // Emitting the header's own signal stands for the click without depending on where the column
    // is drawn.
    Q_EMIT t->DBGrid1->horizontalHeader()->sectionClicked(cidade);
    processa();
    EXPECT_EQ(lista(), (QStringList{"3", "1", "2"})); // ARARAQUARA, Sao Paulo, Vila Perdida
    filtro(CampoCredor::Nome, QStringLiteral("%"));
    EXPECT_EQ(lista(), (QStringList{"3", "1", "2"}));

    mensagens().limpa();
    // The memo field is not among the visible columns, so no title can be clicked for it and the
    // handler is called directly with its column index.
    t->DBGrid1TitleClick(t->ADOQryConsulta->record().indexOf(QStringLiteral("dsMemo")));
    processa();
    EXPECT_EQ(mensagens().textos(), (QStringList{"Não e possivel ordenar por Campos do Tipo BLOB E MEMO ,favor selecionar outra "
                                                 "coluna com tipo diferente !"}));
    // The flag is cleared: the name filter orders by name again on its next listing.
    filtro(CampoCredor::Nome, QStringLiteral("%"));
    EXPECT_EQ(lista(), (QStringList{"1", "2", "3"}));
}

// The "Comissão" title lists the creditors whose commission was never set first on both engines.
TEST_F(Credores, TituloComissaoPoeOsSemComissaoPrimeiroNosDoisMotores)
{
    // By name the order would be 1, 2, 3. Leaving 1 and 3 without a commission and giving 2 the
    // value 5 makes the expected order 1, 3, 2, so a click that did nothing would fail. Database
    // engines differ on where NULL sorts by default, which is why the position is pinned here.
    sql(QStringLiteral("UPDATE Pessoa SET vlComissao = NULL WHERE cdPessoa IN (1, 3)"));
    sql(QStringLiteral("UPDATE Pessoa SET vlComissao = 5 WHERE cdPessoa = 2"));
    TFrmCdDiversos* t = abreCredores();
    ASSERT_NE(t, nullptr);
    filtro(CampoCredor::Nome, QStringLiteral("%"));
    const int comissao = t->ADOQryConsulta->record().indexOf(QStringLiteral("vlComissao"));
    ASSERT_GE(comissao, 0);
    Q_EMIT t->DBGrid1->horizontalHeader()->sectionClicked(comissao);
    processa();
    EXPECT_EQ(lista(), (QStringList{"1", "3", "2"}));
}

// A legal and a natural creditor on the data page: every field, the city matched regardless of case
// or kept as text, the phones, browse mode.
TEST_F(Credores, MostraJuridicoEFisico)
{
    TFrmCdDiversos* t = abreCredores();
    ASSERT_NE(t, nullptr);
    mostraCred(1);
    EXPECT_EQ(t->EdtCodigo->text(), QStringLiteral("1"));
    EXPECT_EQ(t->EdtNome->text(), QStringLiteral("Ágil Serviços"));
    EXPECT_EQ(t->RgPessoaD->ItemIndex(), 1);
    // The table holds only the digits 11222333000181; the dots, slash and dash come from the
    // field's mask.
    EXPECT_EQ(t->MskCgc->text(), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(t->MskInscricao->text(), QStringLiteral("110042490114"));
    EXPECT_EQ(t->EdtRazao->text(), QStringLiteral("Agil Servicos Ltda"));
    EXPECT_EQ(t->EdtTelContato->text(), QStringLiteral("3333-4444"));
    EXPECT_EQ(t->EdtEmail->text(), QStringLiteral("contato@agil.com"));
    EXPECT_EQ(t->EdtMail->text(), QStringLiteral("nfe@agil.com"));
    EXPECT_EQ(t->MmCliente->toPlainText(), QStringLiteral("Paga às sextas"));
    EXPECT_EQ(t->DtCadastro->date(), QDate(2026, 3, 1));
    EXPECT_EQ(t->CbxEstado->currentText(), QStringLiteral("SP"));
    // The stored "Sao Paulo" shows as the list's own spelling, which means an entry was selected
    // and not merely text copied into the box.
    EXPECT_EQ(t->CbxCidade->currentText(), QStringLiteral("SAO PAULO"));
    EXPECT_EQ(t->EdtCdMunicipio->text(), QStringLiteral("3550308"));
    EXPECT_EQ(t->CbxTelefone->count(), 2);
    EXPECT_EQ(t->CbxTelefone->currentText(), QStringLiteral("1111-0001"));
    EXPECT_EQ(t->EdtRamal->text(), QStringLiteral("10"));
    EXPECT_EQ(t->EdtTipoTel->text(), QStringLiteral("Fixo"));
    EXPECT_EQ(t->LblCadastro->text(), QStringLiteral("Cadastrado por: 7 ANA Data: 02/03/2026"));
    EXPECT_TRUE(t->CkbAtivosD->isChecked());
    // The text of an empty masked field still contains the mask's separators, so dots and dashes
    // are removed before checking that no digit is there.
    EXPECT_TRUE(t->MskCpf->text().remove(QRegularExpression(QStringLiteral("[.\\-]"))).isEmpty());
    // Either way of locking the field counts as browse mode: read-only or disabled.
    EXPECT_TRUE(t->EdtNome->isReadOnly() || !t->EdtNome->isEnabled());
    EXPECT_FALSE(t->CbxEstado->isEnabled());
    EXPECT_TRUE(t->SBtnTelefone->isEnabled());
    foto(t, QStringLiteral("credores_juridico.png"));

    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroConsulta);
    mostraCred(2);
    EXPECT_EQ(t->RgPessoaD->ItemIndex(), 0);
    EXPECT_EQ(t->MskCpf->text(), QStringLiteral("111.444.777-35"));
    EXPECT_EQ(t->MskNascimento->text(), QStringLiteral("01/05/1970"));
    EXPECT_EQ(t->EdtNaturalidade->text(), QStringLiteral("Mineiro"));
    // Creditor 1 was on the page just before, so these empty fields also show that a legal
    // creditor's data does not linger when a natural one is loaded.
    EXPECT_TRUE(t->EdtRazao->text().isEmpty());
    EXPECT_TRUE(t->MskInscricao->text().isEmpty());
    EXPECT_EQ(t->CbxEstado->currentText(), QStringLiteral("MG"));
    EXPECT_EQ(t->CbxCidade->currentIndex(), -1);
    EXPECT_TRUE(t->CbxCidade->currentText().isEmpty()); // a stored city outside the list: none chosen
    EXPECT_TRUE(t->EdtCdMunicipio->text().isEmpty());
    EXPECT_FALSE(t->CkbAtivosD->isChecked());
    EXPECT_EQ(t->CbxTelefone->count(), 0);
}

// New: the defaults, the workstation's date proposed as registration and birth date; a legal
// creditor whose CNPJ only a supplier holds and a natural one with the birth date cleared are saved
// with every satellite row and the event, and show again as saved. The city is a pick list of the
// state's municipalities.
TEST_F(Credores, IncluiJuridicoEFisicoEReabre)
{
    // The clock is fixed before New is pressed, because New proposes the workstation's date.
    // Without it the expected dates would change with the day of the run.
    zv::db::Relogio::fixaEstacao(QDateTime(QDate(2026, 5, 4), QTime(9, 0)));
    TFrmCdDiversos* t = abreCredores();
    ASSERT_NE(t, nullptr);
    novo();
    ASSERT_EQ(t->Status, TFrmMdCadastro::Novo);
    esperaPropostasDoNovo(t, QStringLiteral("131"), 1);
    EXPECT_EQ(t->DtCadastro->date(), QDate(2026, 5, 4));
    EXPECT_TRUE(t->DtCadastro->isEnabled());
    EXPECT_EQ(t->MskNascimento->text(), QStringLiteral("04/05/2026"));
    EXPECT_EQ(t->CbxEstado->currentIndex(), -1);
    EXPECT_TRUE(t->EdtNome->hasFocus());

    // The outer spaces are dropped when the field loses focus, so leaving it is part of the check.
    digita(t->EdtNome, QStringLiteral("  Locadora Sul  "));
    sai(t->EdtNome);
    EXPECT_EQ(t->EdtNome->text(), QStringLiteral("Locadora Sul"));
    // This is supplier 5's CNPJ. It is accepted here because the duplicate check looks at
    // creditors, while the refusal test uses creditor 1's number and is stopped.
    digitaMascara(t->MskCgc, QStringLiteral("11222333000262"));
    digita(t->EdtRazao, QStringLiteral("Locadora Sul Ltda"));
    estado(QStringLiteral("SP"));
    cidade(QStringLiteral("CAMPINAS"));
    EXPECT_EQ(t->EdtCdMunicipio->text(), QStringLiteral("3509502"));
    digita(t->EdtEndereco, QStringLiteral("Av. Brasil"));
    digita(t->EdtNumero, QStringLiteral("100"));
    digitaMascara(t->EdtCep, QStringLiteral("13010000"));
    digita(t->EdtMail, QStringLiteral("NFE@Sul.com"));
    // The address is already in lower case without leaving the field, so the conversion happens
    // during typing.
    EXPECT_EQ(t->EdtMail->text(), QStringLiteral("nfe@sul.com"));
    digita(t->CbxTelefone->lineEdit(), QStringLiteral("1999-0000"));
    digita(t->EdtRamal, QStringLiteral("5"));
    digita(t->EdtTipoTel, QStringLiteral("Fixo"));
    foto(t, QStringLiteral("credores_novo.png"));
    clicaCred("BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), (QStringList{"Inclusão Ok!"}));
    ASSERT_EQ(t->Status, TFrmMdCadastro::Padrao);
    // The joined text "DJS" is three columns in a row: Ser is D, Existir is J for a legal person
    // and dsAtivo is S for active.
    EXPECT_EQ(um1("SELECT nmPessoa || '|' || Ser || Existir || dsAtivo || '|' || dsEmailNFe || '|' || dsUsuario FROM Pessoa "
                  "WHERE cdPessoa = :c",
                  131),
              QStringLiteral("Locadora Sul|DJS|nfe@sul.com|7 "));
    EXPECT_EQ(zv::db::momentoDe(um(QStringLiteral("SELECT dtCadastro FROM Pessoa WHERE cdPessoa = 131"))).date(), QDate(2026, 5, 4));
    // A new creditor already receives a change date, not just a registration date.
    EXPECT_FALSE(um(QStringLiteral("SELECT dtAlteracao FROM Pessoa WHERE cdPessoa = 131")).isNull());
    EXPECT_EQ(um1("SELECT CGC || '|' || nmRazao FROM P_Juridica WHERE cdPessoa = :c", 131),
              QStringLiteral("11222333000262|Locadora Sul Ltda"));
    // The postal code is stored as digits without its mask, and the address row takes the person's
    // code, 131, as its own. The CAST turns that number into text so it can be joined with the
    // rest.
    EXPECT_EQ(um1("SELECT dsCidade || '|' || cdMunicipio || '|' || dsUf || '|' || nrNumero || '|' || dsCep || '|' || "
                  "CAST(cdEndereco AS VARCHAR(10)) FROM Endereco WHERE cdPessoa = :c",
                  131),
              QStringLiteral("CAMPINAS|3509502|SP|100|13010000|131"));
    EXPECT_EQ(um1("SELECT nmTelefone || '|' || dsRamal || '|' || dsTelefone FROM Telefone WHERE cdPessoa = :c", 131),
              QStringLiteral("1999-0000|5|Fixo"));
    EXPECT_EQ(um1("SELECT COUNT(*) FROM Diversos WHERE cdPessoa = :c", 131), QStringLiteral("1"));
    EXPECT_EQ(eventos(), (QStringList{"Cadastro de credor|131|1|7"}));
    // After the save the list stands on the new creditor, so its current row gives 131.
    EXPECT_EQ(t->valorAtual(QStringLiteral("Código")).toInt(), 131);

    // A natural creditor, the birth date emptied; the city is picked from the state's list, a
    // name outside it cannot be typed.
    mensagens().limpa();
    novo();
    EXPECT_EQ(t->MskNascimento->text(), QStringLiteral("04/05/2026"));
    digita(t->EdtNome, QStringLiteral("Zeca Pintor"));
    fisicaD();
    digitaMascara(t->MskCpf, QStringLiteral("12345678909"));
    // An emptied birth date is not stored as NULL: the row receives 1 January 1900, and the
    // reopened screen shows 01/01/1900.
    t->MskNascimento->clear();
    estado(QStringLiteral("MG"));
    EXPECT_FALSE(t->CbxCidade->isEditable());
    // In a list that is not editable, typed letters can at most move the selection to an existing
    // entry. The test therefore only requires that the typed name is not shown, and then picks a
    // city explicitly.
    t->CbxCidade->setFocus();
    digita(t->CbxCidade, QStringLiteral("Distrito Novo"));
    processa();
    EXPECT_NE(t->CbxCidade->currentText(), QStringLiteral("Distrito Novo"));
    cidade(QStringLiteral("BELO HORIZONTE"));
    clicaCred("BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), (QStringList{"Inclusão Ok!"}));
    EXPECT_EQ(um1("SELECT Existir FROM Pessoa WHERE cdPessoa = :c", 132), QStringLiteral("F"));
    EXPECT_EQ(um1("SELECT dsCpf || '|' || COALESCE(dsInscricaoEstadual, '') FROM P_Fisica WHERE cdPessoa = :c", 132),
              QStringLiteral("12345678909|"));
    EXPECT_EQ(zv::db::momentoDe(um(QStringLiteral("SELECT dtNascimento FROM P_Fisica WHERE cdPessoa = 132"))).date(),
              QDate(1900, 1, 1));
    EXPECT_EQ(um1("SELECT dsCidade || '|' || COALESCE(cdMunicipio, '') || '|' || dsUf FROM Endereco WHERE cdPessoa = :c", 132),
              QStringLiteral("BELO HORIZONTE|3106200|MG"));

    // Reopened: both show as saved.
    clicaCred("BtnMdSair");
    // The earlier pointer belonged to the screen just closed, so it is replaced by the newly
    // opened one before further use.
    t = abreCredores();
    ASSERT_NE(t, nullptr);
    mostraCred(131);
    EXPECT_EQ(t->EdtNome->text(), QStringLiteral("Locadora Sul"));
    EXPECT_EQ(t->MskCgc->text(), QStringLiteral("11.222.333/0002-62"));
    EXPECT_EQ(t->CbxCidade->currentText(), QStringLiteral("CAMPINAS"));
    EXPECT_EQ(t->CbxTelefone->currentText(), QStringLiteral("1999-0000"));
    EXPECT_EQ(t->EdtMail->text(), QStringLiteral("nfe@sul.com"));
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroConsulta);
    mostraCred(132);
    EXPECT_EQ(t->RgPessoaD->ItemIndex(), 0);
    EXPECT_EQ(t->MskCpf->text(), QStringLiteral("123.456.789-09"));
    EXPECT_EQ(t->MskNascimento->text(), QStringLiteral("01/01/1900"));
    EXPECT_EQ(t->CbxCidade->currentText(), QStringLiteral("BELO HORIZONTE"));
    EXPECT_EQ(t->EdtCdMunicipio->text(), QStringLiteral("3106200"));
}

// Each check refuses with its message, keeps the screen creating and writes nothing.
TEST_F(Credores, RecusasDaInclusao)
{
    struct Caso {
        const char* nome;
        // Applied to a form that is otherwise ready to save, so the one thing it spoils is what
        // the expected message refers to.
        std::function<void(TFrmCdDiversos*)> prepara;
        QString mensagem;
        // Object name of the widget that must hold the focus after the refusal. For a duplicate
        // document that is the name field, not the document itself.
        const char* foco;
    };
    const auto mascara = [this](QLineEdit* e, const char* texto) { digitaMascara(e, QString::fromLatin1(texto)); };
    const Caso casos[] = {
        {"inscrição que não é de SP, mesmo para pessoa física",
         [&](TFrmCdDiversos* t) {
             // The state registration is checked whatever the kind, so choosing natural does not
             // spare the bad number from being refused.
             fisicaD();
             digita(t->MskInscricao, QStringLiteral("123"));
         },
         QStringLiteral("Inscrição Estadual inválida, redigite ou deixe em branco!"), "MskInscricao"},
        {"CNPJ com dígito errado", [&](TFrmCdDiversos* t) { mascara(t->MskCgc, "11222333000100"); },
         QStringLiteral("CNPJ inválido redigite corretamente ou deixe em branco!"), "MskCgc"},
        {"CPF com dígito errado",
         [&](TFrmCdDiversos* t) {
             fisicaD();
             mascara(t->MskCpf, "12345678900");
         },
         QStringLiteral("CPF invalido redigite corretamente ou deixe em branco!"), "MskCpf"},
        {"CNPJ de outro credor", [&](TFrmCdDiversos* t) { mascara(t->MskCgc, "11222333000181"); },
         QStringLiteral("Este CNPJ já está cadastrado com o DIVERSO --> 1 - Ágil Serviços"), "EdtNome"},
        {"CPF de outro credor",
         [&](TFrmCdDiversos* t) {
             fisicaD();
             mascara(t->MskCpf, "11144477735");
         },
         QStringLiteral("Este CPF já está cadastrado com o DIVERSO --> 2 - Bruno Credor"), "EdtNome"},
        {"razão social com EFD", [&](TFrmCdDiversos*) { EstadoLogin().geraSpedPisCofins = true; },
         QStringLiteral("Você não preencheu os campos obrigatórios!\nPreencha o campo \"Razão Social\"."), "EdtRazao"},
        {"sem cidade",
         [&](TFrmCdDiversos* t) {
             t->CbxCidade->setCurrentIndex(-1);
             t->CbxCidade->setEditText({});
         },
         QStringLiteral("Você não preencheu os campos obrigatórios!\nPreencha o campo \"Cidade\"."), "CbxCidade"},
    };
    TFrmCdDiversos* t = abreCredores();
    ASSERT_NE(t, nullptr);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EstadoLogin().geraSpedPisCofins = false;
        // A refused save leaves the screen creating, so the previous attempt is cancelled before
        // New is pressed again. On the first pass the screen is still browsing and there is
        // nothing to cancel.
        if (t->Status != TFrmMdCadastro::Padrao)
            clicaCred("BtnMdCancelar");
        novo();
        digita(t->EdtNome, QStringLiteral("Novo Credor"));
        estado(QStringLiteral("SP"));
        cidade(QStringLiteral("CAMPINAS"));
        c.prepara(t);
        mensagens().limpa();
        clicaCred("BtnMdSalvar");
        EXPECT_EQ(mensagens().textos(), QStringList{c.mensagem});
        EXPECT_EQ(t->Status, TFrmMdCadastro::Novo);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        const QWidget* foco = QApplication::focusWidget();
        // An editable combo box contains a line edit as a child. If the focus sits on such a
        // child, the combo box's name is the one to compare.
        if (foco->parentWidget() && qobject_cast<QComboBox*>(foco->parentWidget()))
            foco = foco->parentWidget();
        EXPECT_EQ(foco->objectName(), QString::fromLatin1(c.foco));
        // New creditors are numbered from 131, above the seeded ones, so a count of zero past 130
        // means the refused save left no person behind.
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Pessoa WHERE cdPessoa > 130")).toInt(), 0);
        // A document with wrong check digits stays as typed, selected, to be corrected.
        for (QLineEdit* documento : {t->MskCgc, t->MskCpf}) {
            // Applies to the check digit cases alone. The duplicate cases expect the focus on the
            // name, so neither document field matches and the selection is not examined.
            if (documento->objectName() == QLatin1String(c.foco)) {
                EXPECT_FALSE(SoDigitos(documento->text()).isEmpty());
                EXPECT_EQ(SoDigitos(documento->selectedText()), SoDigitos(documento->text()));
            }
        }
    }
    EXPECT_TRUE(eventos().isEmpty());
}

// Change: the kind moves the documents between the natural and the legal table, no duplicate is
// checked, the registration date and the creation stamp stay; a state change empties the city and
// its code.
TEST_F(Credores, AlteraTipoSemDuplicidadeMantendoOCarimbo)
{
    TFrmCdDiversos* t = abreCredores();
    ASSERT_NE(t, nullptr);
    mostraCred(1);
    clicaCred("BtnMdAlterar");
    ASSERT_EQ(t->Status, TFrmMdCadastro::Alterar);
    EXPECT_FALSE(t->DtCadastro->isEnabled());
    EXPECT_TRUE(t->CbxEstado->isEnabled());
    EXPECT_FALSE(t->SBtnTelefone->isEnabled());

    // Creditor 1 is in SP with a city chosen. Moving to MG must drop that city and its code, and
    // the list then holds the single MG municipality of the test data.
    estado(QStringLiteral("MG"));
    EXPECT_TRUE(t->CbxCidade->currentText().isEmpty());
    EXPECT_TRUE(t->EdtCdMunicipio->text().isEmpty());
    EXPECT_EQ(t->CbxCidade->count(), 1);
    cidade(QStringLiteral("BELO HORIZONTE"));
    fisicaD();
    // The registration number is checked for natural creditors too, so the one stored for SP is
    // removed before saving under MG.
    t->MskInscricao->clear();
    // The same number is refused on inclusion, so this save going through shows that a change
    // skips the duplicate check.
    digitaMascara(t->MskCpf, QStringLiteral("11144477735")); // creditor 2's
    t->EdtNome->clear();
    digita(t->EdtNome, QStringLiteral("Ágil Pessoa"));
    clicaCred("BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), (QStringList{"Alteração Ok!"}));
    EXPECT_EQ(t->Status, TFrmMdCadastro::Padrao);
    EXPECT_EQ(um1("SELECT nmPessoa || '|' || Existir || '|' || dsUsuario FROM Pessoa WHERE cdPessoa = :c", 1),
              QStringLiteral("Ágil Pessoa|F|7 ANA"));
    EXPECT_EQ(zv::db::momentoDe(um(QStringLiteral("SELECT dtAlteracao FROM Pessoa WHERE cdPessoa = 1"))).date(), QDate(2026, 3, 2));
    EXPECT_EQ(zv::db::momentoDe(um(QStringLiteral("SELECT dtCadastro FROM Pessoa WHERE cdPessoa = 1"))).date(), QDate(2026, 3, 1));
    EXPECT_EQ(um1("SELECT COUNT(*) FROM P_Juridica WHERE cdPessoa = :c", 1), QStringLiteral("0"));
    EXPECT_EQ(um1("SELECT dsCpf FROM P_Fisica WHERE cdPessoa = :c", 1), QStringLiteral("11144477735"));
    EXPECT_EQ(um1("SELECT dsCidade || '|' || cdMunicipio || '|' || dsUf FROM Endereco WHERE cdPessoa = :c", 1),
              QStringLiteral("BELO HORIZONTE|3106200|MG"));
    // Both phones remain: changing the kind and the address does not touch the phone rows.
    EXPECT_EQ(um1("SELECT COUNT(*) FROM Telefone WHERE cdPessoa = :c", 1), QStringLiteral("2"));
    EXPECT_EQ(eventos(), (QStringList{"Alteração de credor|1|1|7"}));
}

// A legal creditor in this month's EFD whose CNPJ is changed: warned, then Yes keeps the CNPJ it had
// (the other changes are saved) and No saves the new one.
TEST_F(Credores, CnpjNaEfdDoMes)
{
    // The month is judged by the server's clock, so that clock is fixed in May 2026. The launch
    // below is issued on 2 May for creditor 3, which puts it in the same month.
    zv::db::Relogio::fixaServidor(QDateTime(QDate(2026, 5, 10), QTime(10, 0)));
    sql(QStringLiteral("INSERT INTO TpLancto (cdTipo, dsStatus) VALUES (1, 'C')"));
    sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, cdTipo, dsModelo, dtEmissao) "
                       "VALUES ('000001', 3, 'C', 1, '55', :d)"),
        {{"d", QDate(2026, 5, 2)}});
    TFrmCdDiversos* t = abreCredores();
    ASSERT_NE(t, nullptr);
    // The order matters. Yes keeps 44555666000199 in the table, so the second pass still finds the
    // original CNPJ and the edit counts as a change again. With No first, the new number would
    // already be stored and the Yes pass would have nothing to warn about.
    for (const bool sim : {true, false}) {
        SCOPED_TRACE(sim ? "Sim" : "Não");
        pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroConsulta);
        mostraCred(3);
        clicaCred("BtnMdAlterar");
        t->MskCgc->clear();
        digitaMascara(t->MskCgc, QStringLiteral("11222333000262"));
        t->EdtNome->clear();
        // Each pass uses its own name, so the final query also shows that the other edits were
        // saved under both answers.
        digita(t->EdtNome, sim ? QStringLiteral("Casa Nova") : QStringLiteral("Casa Outra"));
        mensagens().limpa();
        mensagens().responde({sim});
        clicaCred("BtnMdSalvar");
        const QStringList textos = mensagens().textos();
        // Stops the test here if the count differs, because the three texts are then read by
        // position.
        ASSERT_EQ(textos.size(), 3);
        EXPECT_TRUE(textos[0].startsWith(QStringLiteral("Não é correto alteração do campo CNPJ porque o mesmo já está na EFD "
                                                         "(SPED) deste mês.")));
        EXPECT_EQ(textos[1], QStringLiteral("Clique em Sim para salvar as alterações exceto CNPJ, e Não para alterar inclusive o CNPJ"));
        EXPECT_EQ(textos[2], QStringLiteral("Alteração Ok!"));
        EXPECT_EQ(um1("SELECT nmPessoa || '|' || CGC FROM Pessoa P INNER JOIN P_Juridica J ON J.cdPessoa = P.cdPessoa "
                      "WHERE P.cdPessoa = :c",
                      3),
                  sim ? QStringLiteral("Casa Nova|44555666000199") : QStringLiteral("Casa Outra|11222333000262"));
    }
}

// Delete: refused while the creditor has a launch; otherwise the person and every satellite row go,
// with the event; the data page shows the list's first row.
TEST_F(Credores, ExcluiComSatelitesOuRecusaComLancamento)
{
    sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus) VALUES ('000001', 1, 'C')"));
    TFrmCdDiversos* t = abreCredores();
    ASSERT_NE(t, nullptr);
    mostraCred(1);
    // The user confirms, and the launch is what stops the deletion: the refusal comes after the
    // question.
    mensagens().responde({true});
    clicaCred("BtnMdExcluir");
    EXPECT_EQ(mensagens().textos(),
              (QStringList{"Confirma a exclusão deste Credor?", "Este credor possui lancamentos. Você não poderá excluí-lo?"}));
    EXPECT_EQ(um1("SELECT COUNT(*) FROM Pessoa WHERE cdPessoa = :c", 1), QStringLiteral("1"));

    // With the launch gone the same creditor can be deleted. It is first declined, to show that
    // answering No leaves the person in place, and then confirmed.
    sql(QStringLiteral("DELETE FROM Lancto"));
    mensagens().limpa();
    mensagens().responde({false});
    clicaCred("BtnMdExcluir");
    EXPECT_EQ(mensagens().textos(), (QStringList{"Confirma a exclusão deste Credor?"}));
    EXPECT_EQ(um1("SELECT COUNT(*) FROM Pessoa WHERE cdPessoa = :c", 1), QStringLiteral("1"));

    mensagens().limpa();
    mensagens().responde({true});
    clicaCred("BtnMdExcluir");
    EXPECT_EQ(mensagens().textos(), (QStringList{"Confirma a exclusão deste Credor?", "Credor excluído com sucesso!"}));
    // A table name cannot be bound as a query parameter, so it is put into the text from this
    // fixed list.
    for (const char* tabela : {"Pessoa", "Diversos", "P_Juridica", "P_Fisica", "Endereco", "Telefone"})
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE cdPessoa = 1").arg(QString::fromLatin1(tabela))).toInt(), 0)
            << tabela;
    // A single event is expected after three attempts, so the refused and the declined ones
    // recorded nothing.
    EXPECT_EQ(eventos(), (QStringList{"Exclusão de credor|1|1|7"}));
    EXPECT_EQ(lista(), (QStringList{"2", "3"}));
    EXPECT_EQ(t->EdtNome->text(), QStringLiteral("Bruno Credor"));
}

// A delete failing at its last table leaves every row of the creditor in place.
TEST_F(Credores, ExclusaoQueFalhaNaoApagaNada)
{
    // The person's row is the last to be deleted, so making that step fail means the satellite
    // deletions have already run. Finding their rows afterwards shows that the whole operation was
    // undone.
    recusa(QStringLiteral("Pessoa"), QStringLiteral("DELETE"));
    const auto r = zv::cadastros::credores::exclui(1);
    EXPECT_EQ(r.tipo, zv::cadastros::TRespostaPessoa::Tipo::Erro);
    EXPECT_EQ(r.mensagem, QStringLiteral("Você não pode excluir este credor!"));
    // P_Fisica is left out because creditor 1 is a legal person and has no row there to survive.
    for (const char* tabela : {"Pessoa", "Diversos", "P_Juridica", "Endereco", "Telefone"})
        EXPECT_GT(um(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE cdPessoa = 1").arg(QString::fromLatin1(tabela))).toInt(), 0)
            << tabela;
    EXPECT_TRUE(eventos().isEmpty());
}

// Without the rights of tag 12 New, Change, Delete and Print are refused and nothing changes.
TEST_F(Credores, DireitosRecusados)
{
    TFrmCdDiversos* t = abreCredores(QStringLiteral("V"));
    ASSERT_NE(t, nullptr);
    mostraCred(1);
    for (const char* b : {"BtnMdNovo", "BtnMdAlterar", "BtnMdExcluir"}) {
        SCOPED_TRACE(b);
        mensagens().limpa();
        // A Yes is queued although no question is expected. If the rights check came after the
        // confirmation, the deletion would be confirmed and a second message would appear in the
        // list.
        mensagens().responde({true});
        clicaCred(b);
        EXPECT_EQ(mensagens().textos(), (QStringList{"Acesso Negado!"}));
        EXPECT_EQ(t->Status, TFrmMdCadastro::Padrao);
        EXPECT_EQ(t->EdtNome->text(), QStringLiteral("Ágil Serviços"));
    }
    EXPECT_EQ(um1("SELECT COUNT(*) FROM Pessoa WHERE cdPessoa = :c", 1), QStringLiteral("1"));
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroConsulta);
    mensagens().limpa();
    // The helper performs the click and returns the report shown, or null when none opens, which
    // is what a refused print must give.
    EXPECT_EQ(previa([&] { clicaCred("BtnMdImprimir"); }, QStringLiteral("credores_relatorio_negado.png")), nullptr);
    EXPECT_EQ(mensagens().textos(), (QStringList{"Acesso Negado!"}));
}

// The print fills the supplier list report with the listed creditors, in the list's order, their
// phones, the creditors' title and name head, and the list's filters.
TEST_F(Credores, ImprimeRelatorioDeCredores)
{
    TFrmCdDiversos* t = abreCredores();
    ASSERT_NE(t, nullptr);
    auto modelo = previa([&] { clicaCred("BtnMdImprimir"); }, QStringLiteral("credores_relatorio.png"));
    ASSERT_NE(modelo, nullptr);
    QStringList todos = textosImpressos(*modelo);
    // Creditor 1's two phones are expected as one text joined by " * ", so the report gives the
    // creditor one entry where the phone filter gives two rows.
    for (const char* esperado : {"Relatório de Credores", "Credores", "Físicos & Juridicos", "Todos", "Ágil Serviços", "Bruno Credor",
                                 "Casa 100% Aluguel", "1111-0001 * 1111-0002", "Rua 2", "Vila Nova", "Vila Perdida"})
        EXPECT_TRUE(todos.contains(QString::fromUtf8(esperado))) << esperado;
    // Searching a string list compares whole entries, not parts of them, so "Fornecedor" here
    // means no printed text is exactly that word.
    for (const char* ausente : {"Aaa Sem Endereco", "Fornecedor Igual", "Fornecedor", "Relatório de Fornecedores"})
        EXPECT_FALSE(todos.contains(QString::fromUtf8(ausente))) << ausente;
    // Both names were found above, so these positions are real; a missing one would give -1 and
    // could pass the comparison by accident.
    EXPECT_LT(todos.indexOf(QStringLiteral("Ágil Serviços")), todos.indexOf(QStringLiteral("Bruno Credor")));
    EXPECT_LT(todos.indexOf(QStringLiteral("Bruno Credor")), todos.indexOf(QStringLiteral("Casa 100% Aluguel")));

    // The filter text and the radios as listed.
    escolhe(t->RgPessoa, 2);
    escolhe(t->RGAtvInatv, 1);
    filtro(CampoCredor::Nome, QStringLiteral("casa"));
    modelo = previa([&] { clicaCred("BtnMdImprimir"); }, QStringLiteral("credores_relatorio_filtrado.png"));
    ASSERT_NE(modelo, nullptr);
    todos = textosImpressos(*modelo);
    EXPECT_TRUE(todos.contains(QStringLiteral("Juridicos")));
    EXPECT_TRUE(todos.contains(QStringLiteral("Ativos")));
    EXPECT_TRUE(todos.contains(QStringLiteral("Casa 100% Aluguel")));
    EXPECT_FALSE(todos.contains(QStringLiteral("Ágil Serviços")));
}

// A creditor another station deleted while this one changes it: the save is refused naming it,
// nothing written and no orphan row left; deleting one already gone says so.
TEST_F(Credores, CredorExcluidoEmOutraEstacao)
{
    TFrmCdDiversos* t = abreCredores();
    ASSERT_NE(t, nullptr);
    mostraCred(1);
    clicaCred("BtnMdAlterar");
    ASSERT_EQ(t->Status, TFrmMdCadastro::Alterar);
    t->EdtNome->clear();
    digita(t->EdtNome, QStringLiteral("Ágil Serviços Gerais"));
    // Deletes through a second connection while this screen is still editing, so the screen knows
    // nothing of it until the save.
    excluiPessoa(outraEstacao(), 1, QStringLiteral("Diversos"));
    mensagens().limpa();
    clicaCred("BtnMdSalvar");
    // The message carries the name as it was loaded, not the one just typed.
    EXPECT_EQ(mensagens().textos(), QStringList{zv::db::mensagemCopiaExcluida(QStringLiteral("o credor 1 - Ágil Serviços"))});
    // Unlike a failed field check, which keeps the form open for correction, this refusal returns
    // to browsing because there is no row left to change.
    EXPECT_EQ(t->Status, TFrmMdCadastro::Padrao);
    // The zero counts include the address and phones, so the refused save did not write satellite
    // rows for a person who no longer exists.
    EXPECT_EQ(linhasDaPessoa(db(), 1, QStringLiteral("Diversos")),
              QStringLiteral("Pessoa 0, P_Fisica 0, P_Juridica 0, Endereco 0, Telefone 0, Diversos 0"));

    mostraCred(3);
    excluiPessoa(outraEstacao(), 3, QStringLiteral("Diversos"));
    mensagens().limpa();
    mensagens().responde({true});
    clicaCred("BtnMdExcluir");
    // The question is still asked, since the screen learns of the loss only on trying to delete.
    // Here the message gives the code alone, without the name.
    EXPECT_EQ(mensagens().textos(), (QStringList{QStringLiteral("Confirma a exclusão deste Credor?"),
                                                 zv::db::mensagemCopiaExcluida(QStringLiteral("o credor 3"))}));
    // The list was read again after the failed deletion: creditors 1 and 3 are gone and 2 remains.
    EXPECT_EQ(lista(), QStringList{QStringLiteral("2")});
}
