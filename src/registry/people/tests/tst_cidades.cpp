/*
 * Drives the municipality registry window as a user would, by clicking its buttons and filling its
 * fields, and then checks the result in three places: the message shown, the rows in the database
 * and the event log. The fixture seeds municipalities and addresses before each test, and the
 * expected values below are worked out from those rows. A test opens the window, moves the list to
 * a row by its code, presses a button to enter an edit, and saves or cancels. Some tests also
 * write through a second connection in the middle of an edit, to play another workstation.
 */
#include "TesteTabelas.h"
#include "platform/db/CopiaRegistro.h"
#include "people/parametros/MdEstados.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>

using namespace zv::teste;

namespace {

class Cidades : public TesteTabelas {
protected:
    // The rows are inserted out of code order (3550308 comes before 3304557), so a list that comes
    // back sorted by code owes that to the form and not to the insertion order. Florianópolis and
    // Rio de Janeiro have no address, which is what lets the deletion tests remove them. A row
    // added here changes the counts and lists expected below, such as "Listados -> 5".
    void SetUp() override
    {
        TesteTabelas::SetUp();
        sql(QStringLiteral("INSERT INTO Municipio (cdMunicipio, dsMunicipio, dsUF) VALUES ('3106200', 'BELO HORIZONTE', 'MG'), "
                           "('3550308', 'SAO PAULO', 'SP'), ('4205407', 'FLORIANOPOLIS', 'SC'), ('3304557', 'RIO DE JANEIRO', 'RJ'), "
                           "('3118601', 'CONTAGEM', 'MG')"));
        // Three addresses in Belo Horizonte, one in Contagem, one in São Paulo.
        sql(QStringLiteral("INSERT INTO Endereco (cdPessoa, cdMunicipio, dsUf) VALUES (1, '3106200', 'MG'), (2, '3106200', 'MG'), "
                           "(3, '3106200', 'MG'), (4, '3118601', 'MG'), (5, '3550308', 'SP')"));
    }
    // The result can be null, so tests assert on it before touching a widget; ASSERT_NE ends the
    // test there instead of letting it dereference a null window.
    TFrmMdEstados* abreCidades() { return abre<TFrmMdEstados>("micdEstados", 118); }
    // Turns the address table into one "person=municipality" string per row, such as "4=3118601".
    // Ordering by person makes the list comparable in a single check, which catches an address
    // moved by mistake as well as one left behind.
    QStringList enderecos()
    {
        QStringList r;
        zv::db::Consulta c(db(), QStringLiteral("SELECT cdPessoa, cdMunicipio FROM Endereco ORDER BY cdPessoa"));
        c.executa();
        while (c.proxima())
            r << c.valor(0).toString() + QLatin1Char('=') + c.valor(1).toString();
        return r;
    }
};

TEST_F(Cidades, NovoCodigoIbgeLevaOsEnderecosDaCidadeENenhumOutro)
{
    TFrmMdEstados* t = abreCidades();
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->BtnMdImprimir->isVisible());
    // The edit, delete and save that follow act on the row located here, hence an ASSERT: going on
    // from another row would change the wrong municipality.
    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("cdMunicipio"), QStringLiteral("3106200")));
    botao(t, "BtnMdAlterar");
    EXPECT_EQ(QApplication::focusWidget(), t->Editcdmunicipio);
    foto(t->window(), QStringLiteral("cidades-alterar.png"));
    t->Editcdmunicipio->clear();
    // Eight characters are typed and seven stay: the x is dropped, which leaves 3106201, a code no
    // seeded municipality has.
    digita(t->Editcdmunicipio, QStringLiteral("31x06201"));
    EXPECT_EQ(t->Editcdmunicipio->text(), QStringLiteral("3106201")) << "digits only";
    botao(t, "BtnMdSalvar");

    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Alteração Ok!"));
    EXPECT_EQ(enderecos(), (QStringList{"1=3106201", "2=3106201", "3=3106201", "4=3118601", "5=3550308"}));
    EXPECT_EQ(um(QStringLiteral("SELECT dsMunicipio FROM Municipio WHERE cdMunicipio = '3106201'")).toString(), QStringLiteral("BELO HORIZONTE"));
    // An invalid QVariant means the query found no row, so the old code is gone and the row was
    // renumbered rather than copied.
    EXPECT_FALSE(um(QStringLiteral("SELECT cdMunicipio FROM Municipio WHERE cdMunicipio = '3106200'")).isValid());
    // Comparing the whole list also proves that the save logged a single event, and that it
    // carries the new code, not the old one.
    EXPECT_EQ(eventos(), QStringList{QStringLiteral("Alteração de cidades: 3106201||7")});
    // After the save the list still stands on the same municipality, now under its new code.
    EXPECT_EQ(t->valorAtual(QStringLiteral("cdMunicipio")).toString(), QStringLiteral("3106201"));
}

// A code another municipality has is refused by the key: the city and the addresses stay as they were.
TEST_F(Cidades, CodigoDeOutraCidadeNaoMudaNada)
{
    TFrmMdEstados* t = abreCidades();
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("cdMunicipio"), QStringLiteral("3106200")));
    botao(t, "BtnMdAlterar");
    t->Editcdmunicipio->setText(QStringLiteral("3118601"));
    botao(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Não é possivel Alterar!"));
    // Addresses 1 to 3 keep 3106200 and do not join address 4 under Contagem's code. Had they been
    // moved before the refusal and left there, the two cities' addresses could no longer be told
    // apart.
    EXPECT_EQ(enderecos(), (QStringList{"1=3106200", "2=3106200", "3=3106200", "4=3118601", "5=3550308"}));
    EXPECT_EQ(um(QStringLiteral("SELECT dsMunicipio FROM Municipio WHERE cdMunicipio = '3118601'")).toString(), QStringLiteral("CONTAGEM"));
    EXPECT_TRUE(eventos().isEmpty());
    // This refusal ends the edit, unlike the duplicate code on inclusion further down, where Save
    // stays enabled and the user can correct the field.
    EXPECT_FALSE(t->BtnMdSalvar->isEnabled()) << "cancelled";
    EXPECT_EQ(t->Editcdmunicipio->text(), QStringLiteral("3106200")) << "the stored values again";
}

TEST_F(Cidades, InclusaoRecusaCodigoExistente)
{
    TFrmMdEstados* t = abreCidades();
    ASSERT_NE(t, nullptr);
    botao(t, "BtnMdNovo");
    EXPECT_EQ(QApplication::focusWidget(), t->Editcdmunicipio);
    digita(t->Editcdmunicipio, QStringLiteral("3550308"));
    digita(t->EditUF, QStringLiteral("sp"));
    digita(t->EditnmMunicipio, QStringLiteral("são paulo"));
    // Lower case typing comes out in capitals, accented letters included: "são paulo" becomes "SÃO
    // PAULO".
    EXPECT_EQ(t->EditUF->text(), QStringLiteral("SP"));
    EXPECT_EQ(t->EditnmMunicipio->text(), QStringLiteral("SÃO PAULO"));
    botao(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Já existe um Município cadastrada com este código!"));
    EXPECT_TRUE(t->BtnMdSalvar->isEnabled()) << "still editing";
    EXPECT_EQ(QApplication::focusWidget(), t->Editcdmunicipio);
    // The refused code is left selected, so the next keystroke replaces it.
    EXPECT_EQ(t->Editcdmunicipio->selectedText(), QStringLiteral("3550308"));
    // The stored name has no tilde while the typed one does, so finding SAO PAULO shows that the
    // refused inclusion did not overwrite the existing row.
    EXPECT_EQ(um(QStringLiteral("SELECT dsMunicipio FROM Municipio WHERE cdMunicipio = '3550308'")).toString(), QStringLiteral("SAO PAULO"));

    // Continues the same inclusion without pressing the new button again; this works because the
    // refusal kept the form in editing.
    t->Editcdmunicipio->setText(QStringLiteral("9999999"));
    t->EditUF->setText(QStringLiteral("EX"));
    t->EditnmMunicipio->setText(QStringLiteral("EXTERIOR"));
    botao(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Inclusão Ok!"));
    EXPECT_EQ(um(QStringLiteral("SELECT dsUF FROM Municipio WHERE cdMunicipio = '9999999'")).toString(), QStringLiteral("EX"));
    // One event for two save attempts: the refused one logged nothing.
    EXPECT_EQ(eventos(), QStringList{QStringLiteral("Inclusão de cidades: 9999999||7")});

    // A required field left empty stops the save.
    botao(t, "BtnMdNovo");
    // State and name are left unfilled. That the message asks for the state also shows that
    // starting a new record emptied the EX typed for the previous one.
    t->Editcdmunicipio->setText(QStringLiteral("1234567"));
    botao(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Você não preencheu os campos obrigatórios!\nPreencha o campo \"Estado ( sigla )\"."));
    EXPECT_FALSE(um(QStringLiteral("SELECT cdMunicipio FROM Municipio WHERE cdMunicipio = '1234567'")).isValid());
}

TEST_F(Cidades, ExclusaoSoDeCidadeSemEndereco)
{
    TFrmMdEstados* t = abreCidades();
    ASSERT_NE(t, nullptr);
    // São Paulo is used by address 5, so its deletion must be refused.
    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("cdMunicipio"), QStringLiteral("3550308")));
    botao(t, "BtnMdExcluir");
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Este Município não pode ser excluído porque existe um endereço com esse dado!"));
    EXPECT_TRUE(um(QStringLiteral("SELECT cdMunicipio FROM Municipio WHERE cdMunicipio = '3550308'")).isValid());

    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("cdMunicipio"), QStringLiteral("4205407")));
    // The affirmative answer is queued before the click, because the question comes up while the
    // click is being handled.
    mensagens().responde({true});
    botao(t, "BtnMdExcluir");
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Dado excluído com sucesso!"));
    EXPECT_FALSE(um(QStringLiteral("SELECT cdMunicipio FROM Municipio WHERE cdMunicipio = '4205407'")).isValid());
    // The single event belongs to Florianópolis; the refused deletion of São Paulo left none.
    EXPECT_EQ(eventos(), QStringList{QStringLiteral("Exclusão de cidades: 4205407||7")});
    // The first row of the list shown, the code focused.
    EXPECT_EQ(t->Editcdmunicipio->text(), QStringLiteral("3106200"));
    EXPECT_EQ(QApplication::focusWidget(), t->Editcdmunicipio);
}

TEST_F(Cidades, FiltrosOrdenadosPeloCodigo)
{
    TFrmMdEstados* t = abreCidades();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->CmbConsulta->currentText(), QStringLiteral("Todos"));
    EXPECT_EQ(t->LblListados->text(), QStringLiteral("Listados -> 5"));
    foto(t->window(), QStringLiteral("cidades-lista.png"));
    // Each case gives a filter index, the search text and the codes expected in ascending order.
    // Filter 3 with "s" finds SP and SC whatever the case, 2 looks at the name and ignores the
    // leading space of " belo", 1 looks at the code, and 0 lists all five rows even though "xyz"
    // matches nothing.
    const struct {
        int filtro;
        const char* texto;
        QStringList codigos;
    } casos[] = {
        {3, "s", {"3550308", "4205407"}},
        {2, " belo", {"3106200"}},
        {1, "31", {"3106200", "3118601"}},
        {0, "xyz", {"3106200", "3118601", "3304557", "3550308", "4205407"}},
    };
    for (const auto& c : casos) {
        t->CmbConsulta->setCurrentIndex(c.filtro);
        t->edtConsulta->setText(QString::fromLatin1(c.texto));
        // Pending events run before the list is read, and only after both the filter and the text
        // are set: between the two, the new filter is still paired with the previous case's text.
        processa();
        EXPECT_EQ(listados(t->ADOQryConsulta, QStringLiteral("cdMunicipio")), c.codigos) << c.texto;
        EXPECT_EQ(t->LblListados->text(), QStringLiteral("Listados -> ") + QString::number(c.codigos.size()));
    }
}

// Coming back to the window from another one puts the focus on the search box again.
TEST_F(Cidades, CadaAtivacaoFocaAPesquisa)
{
    TFrmMdEstados* t = abreCidades();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), t->edtConsulta);
    // Two rounds, so that a focus change made on the first return alone would fail on the second.
    for (int vez = 0; vez < 2; ++vez) {
        t->DBGrid1->setFocus();
        processa();
        // Confirms that the focus really left the search box; otherwise the check after the return
        // could pass without the activation having done anything.
        ASSERT_EQ(QApplication::focusWidget(), t->DBGrid1);
        // The MDI area wraps the bare line edit in a subwindow and owns it. Its sole purpose is to
        // take the activation away from the form.
        QMdiSubWindow* outra = p->mdi()->addSubWindow(new QLineEdit);
        outra->show();
        p->mdi()->setActiveSubWindow(outra);
        processa();
        p->mdi()->setActiveSubWindow(t->janelaMdi());
        processa();
        EXPECT_EQ(QApplication::focusWidget(), t->edtConsulta) << vez;
        outra->close();
        processa();
    }
    foto(t->window(), QStringLiteral("cidades-ativada.png"));
}

// The state must be a registered one (EX abroad), and a 7-digit IBGE code begins with its state's code.
TEST_F(Cidades, EstadoPrecisaExistirECombinarComOCodigo)
{
    TFrmMdEstados* t = abreCidades();
    ASSERT_NE(t, nullptr);
    // The first three cases share code 2800308, so the order matters: the two refusals must come
    // before SE saves it, or the check that no row exists would fail. The code begins with 28,
    // which suits SE but not SP, whose codes begin with 35. 9999999 with EX is accepted without
    // such a match.
    const struct {
        const char* codigo;
        const char* uf;
        const char* mensagem; // empty: saved
        // Pointer to the form's field that must hold the focus after a refusal. It is null in the
        // saved cases and is dereferenced only in the branch where a message is expected.
        QLineEdit* TFrmMdEstados::*foco;
    } casos[] = {
        {"2800308", "XX", "O estado \"XX\" não está cadastrado.\nInforme a sigla de um estado cadastrado (EX para município do exterior).",
         &TFrmMdEstados::EditUF},
        {"2800308", "SP", "O código IBGE 2800308 não é de um município de SP: os códigos de SP começam com 35.",
         &TFrmMdEstados::Editcdmunicipio},
        {"2800308", "SE", "", nullptr},
        {"9999999", "EX", "", nullptr},
    };
    for (const auto& c : casos) {
        botao(t, "BtnMdNovo");
        t->Editcdmunicipio->setText(QString::fromLatin1(c.codigo));
        t->EditUF->setText(QString::fromLatin1(c.uf));
        t->EditnmMunicipio->setText(QStringLiteral("ARACAJU"));
        botao(t, "BtnMdSalvar");
        const QVariant uf = um(QStringLiteral("SELECT dsUF FROM Municipio WHERE cdMunicipio = :c"), {{"c", QString::fromLatin1(c.codigo)}});
        if (*c.mensagem) {
            // The messages contain accents and are read as UTF-8; the codes and states are plain
            // ASCII, for which Latin-1 gives the same text.
            EXPECT_EQ(mensagens().ultimo(), QString::fromUtf8(c.mensagem)) << c.uf;
            EXPECT_FALSE(uf.isValid()) << c.uf;
            EXPECT_TRUE(t->BtnMdSalvar->isEnabled()) << "still editing";
            EXPECT_EQ(QApplication::focusWidget(), t->*c.foco) << c.uf;
            foto(t->window(), QStringLiteral("cidades-estado-recusado.png"));
            // A refusal leaves the form editing, so the edit is cancelled before the next case
            // starts a new record.
            botao(t, "BtnMdCancelar");
        } else {
            EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Inclusão Ok!")) << c.uf;
            EXPECT_EQ(uf.toString(), QString::fromLatin1(c.uf));
        }
    }
}

} // namespace

// A municipality another station deleted while this one renames it: refused naming it, nothing
// written, the addresses untouched; another station's rename refuses this one's rename.
TEST_F(Cidades, AlteracaoDeCidadeExcluidaOuRenomeadaEmOutraEstacao)
{
    TFrmMdEstados* t = abreCidades();
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("cdMunicipio"), QStringLiteral("4205407")));
    botao(t, "BtnMdAlterar");
    t->EditnmMunicipio->selectAll();
    digita(t->EditnmMunicipio, QStringLiteral("FLORIANÓPOLIS"));
    // The deletion falls between the start of the edit and the save, so the form is still holding
    // a copy of a row that no longer exists.
    zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM Municipio WHERE cdMunicipio = '4205407'"));
    mensagens().limpa();
    botao(t, "BtnMdSalvar");
    // Because the messages were cleared just before, the comparison proves that the save showed
    // this one and no other. It names the city as it was read, FLORIANOPOLIS, not with the accent
    // just typed.
    EXPECT_EQ(mensagens().textos(), QStringList{zv::db::mensagemCopiaExcluida(QStringLiteral("o município 4205407 - FLORIANOPOLIS"))});
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Municipio WHERE cdMunicipio = '4205407'")).toInt(), 0);

    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("cdMunicipio"), QStringLiteral("3118601")));
    botao(t, "BtnMdAlterar");
    t->Editcdmunicipio->selectAll();
    digita(t->Editcdmunicipio, QStringLiteral("3118602"));
    // Here the two stations change different columns: this one the code, the other the name. The
    // save goes through and keeps both, so 3118602 ends up named CONTAGEM MG, and address 4
    // follows the new code.
    zv::db::executa(outraEstacao(), QStringLiteral("UPDATE Municipio SET dsMunicipio = 'CONTAGEM MG' WHERE cdMunicipio = '3118601'"));
    botao(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Alteração Ok!"));
    EXPECT_EQ(um(QStringLiteral("SELECT dsMunicipio FROM Municipio WHERE cdMunicipio = '3118602'")).toString(), QStringLiteral("CONTAGEM MG"));
    EXPECT_EQ(enderecos(), (QStringList{"1=3106200", "2=3106200", "3=3106200", "4=3118602", "5=3550308"}));

    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("cdMunicipio"), QStringLiteral("3106200")));
    botao(t, "BtnMdAlterar");
    t->EditnmMunicipio->selectAll();
    digita(t->EditnmMunicipio, QStringLiteral("BELO HORIZONTE MG"));
    // Now both stations change the name, so the save is refused. BH, written first, stays, and the
    // message again uses the name this form had read.
    zv::db::executa(outraEstacao(), QStringLiteral("UPDATE Municipio SET dsMunicipio = 'BH' WHERE cdMunicipio = '3106200'"));
    mensagens().limpa();
    botao(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), QStringList{zv::db::mensagemCopiaAlterada(QStringLiteral("o município 3106200 - BELO HORIZONTE"))});
    EXPECT_EQ(um(QStringLiteral("SELECT dsMunicipio FROM Municipio WHERE cdMunicipio = '3106200'")).toString(), QStringLiteral("BH"));

    // A municipality another station deleted since the list was read: its delete says so.
    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("cdMunicipio"), QStringLiteral("3304557")));
    zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM Municipio WHERE cdMunicipio = '3304557'"));
    mensagens().limpa();
    mensagens().responde({true});
    botao(t, "BtnMdExcluir");
    EXPECT_EQ(mensagens().ultimo(), zv::db::mensagemCopiaExcluida(QStringLiteral("o município 3304557 - RIO DE JANEIRO")));
    // The row can no longer be located, so the refused deletion also brought the list up to date.
    EXPECT_FALSE(t->LocalizaConsulta(QStringLiteral("cdMunicipio"), QStringLiteral("3304557")));
}

namespace {

// Every row that names Belo Horizonte, besides the addresses: a delivery address, an account, the
// store's configuration, the accountant and a document; Contagem's delivery address stays apart.
QStringList nomeiamBeloHorizonte(const QSqlDatabase& db, const QString& codigo)
{
    QStringList r;
    // Pairs each table with its own column for the code and gives one "table=count" string per
    // pair. The cast lets one text parameter match both the quoted codes and the numeric ones, as
    // in Lancto. Table and column names are inserted with arg because a bound parameter can stand
    // only for a value. A table added here needs its entry, in the same position, in both expected
    // lists of the test below.
    for (const auto& [tabela, coluna] : {std::pair{"EnderecoEntrega", "cdMunicipio"}, std::pair{"Conta", "cdMunicipio"},
                                         std::pair{"Configuracao", "Codigo_Municipio"}, std::pair{"Contabilista", "COD_MUN"},
                                         std::pair{"Lancto", "Codigo_Municipio"}})
        r << QStringLiteral("%1=%2").arg(QLatin1String(tabela))
                 .arg(zv::db::escalar(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CAST(%2 AS VARCHAR(10)) = :c")
                                              .arg(QLatin1String(tabela), QLatin1String(coluna)),
                                      {{"c", codigo}})
                          .toInt());
    return r;
}

} // namespace

// A new IBGE code takes along every row that names the municipality, not only the addresses: none is
// left naming the code that is gone.
TEST_F(Cidades, NovoCodigoIbgeLevaTodasAsLinhasQueONomeiam)
{
    sql(QStringLiteral("INSERT INTO EnderecoEntrega (cdPessoa, cdMunicipio) VALUES (1, '3106200'), (4, '3118601')"));
    sql(QStringLiteral("INSERT INTO Conta (cdConta, cdBanco, nrConta, cdMunicipio) VALUES (1, 1, '123', '3106200')"));
    sql(QStringLiteral("INSERT INTO Contabilista (NMPESSOA, COD_MUN) VALUES ('CONTADOR', '3106200')"));
    sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, Codigo_Municipio) VALUES ('L1', 1, 'E', 3106200)"));
    // The configuration row is created only if the table is empty, since the count expected below
    // is exactly one and the update after it has no WHERE.
    if (um(QStringLiteral("SELECT COUNT(*) FROM Configuracao")).toInt() == 0)
        sql(QStringLiteral("INSERT INTO Configuracao (cdConfiguracao) VALUES (1)"));
    sql(QStringLiteral("UPDATE Configuracao SET Codigo_Municipio = 3106200"));
    const QStringList um1{"EnderecoEntrega=1", "Conta=1", "Configuracao=1", "Contabilista=1", "Lancto=1"};
    const QStringList zero{"EnderecoEntrega=0", "Conta=0", "Configuracao=0", "Contabilista=0", "Lancto=0"};
    // Checks the starting point: without it, a row that was never inserted would make the later
    // zero counts for the old code meaningless.
    ASSERT_EQ(nomeiamBeloHorizonte(db(), QStringLiteral("3106200")), um1);

    TFrmMdEstados* t = abreCidades();
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("cdMunicipio"), QStringLiteral("3106200")));
    botao(t, "BtnMdAlterar");
    t->Editcdmunicipio->clear();
    digita(t->Editcdmunicipio, QStringLiteral("3106201"));
    botao(t, "BtnMdSalvar");

    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Alteração Ok!"));
    EXPECT_EQ(nomeiamBeloHorizonte(db(), QStringLiteral("3106200")), zero);
    // Zero under the old code and one under the new, taken together, show that the rows were
    // moved, neither lost nor duplicated.
    EXPECT_EQ(nomeiamBeloHorizonte(db(), QStringLiteral("3106201")), um1);
    EXPECT_EQ(enderecos(), (QStringList{"1=3106201", "2=3106201", "3=3106201", "4=3118601", "5=3550308"}));
    // Contagem's delivery address is the control: an update that forgot to filter by the old code
    // would have changed it too.
    EXPECT_EQ(um(QStringLiteral("SELECT cdMunicipio FROM EnderecoEntrega WHERE cdPessoa = 4")).toString(), QStringLiteral("3118601"));
}
