/*
 * Drives the card brand registry through its buttons: a brand is inserted, changed or deleted, its
 * instalment rates are edited in a grid, and the messages, tables and event log are compared with
 * what should follow. A brand row names its administrator, so the tests seed one with
 * administradora() before they open the screen. The rate page serves two tables in one grid, one
 * for each rate button. Some tests write through a second connection while the screen is open, to
 * settle which change stays and which save is refused.
 */
#include "cash/cartoes/CdCartao.h"
#include "TesteCartoes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQueryModel>
#include <QTableWidget>

using namespace zv::teste;

namespace {

// Reads brands back by SQL, so a test compares what was stored and not what the fields still show.
class CadastroCartao : public TesteCartoes {
protected:
    TFrmCdCartao* abreCartoes(const QString& modos = QStringLiteral("VNAE"))
    {
        return abreItem<TFrmCdCartao>("MiCartao", 18, modos);
    }
    static void escolheAdm(TFrmCdCartao* t, int codigo)
    {
        // Searches by the code kept as item data, not by the text shown. The signal is then sent
        // by hand because setCurrentIndex does not emit activated, and the screen has to act as it
        // would on a user's choice.
        const int i = t->cbxAdm->findData(codigo);
        ASSERT_GE(i, 0);
        t->cbxAdm->setCurrentIndex(i);
        Q_EMIT t->cbxAdm->activated(i);
        processa();
    }
    QString linhaCartao(int codigo)
    {
        // Reads from left to right: Ser, Existir and dsAtivo, then the name, dsStatus, cdRede,
        // idAdm and the machine. TJN with status S is a brand saved with CkbCartao ticked; TJS
        // with status N is one saved with it cleared. COALESCE keeps a null machine from turning
        // the whole text null.
        return um(QStringLiteral("SELECT P.Ser || P.Existir || P.dsAtivo || '|' || P.nmPessoa || '|' || C.dsStatus || '|' || "
                                 "CAST(C.cdRede AS VARCHAR(5)) || '|' || CAST(C.idAdm AS VARCHAR(5)) || '|' || "
                                 "COALESCE(C.dsMaquina, '') FROM Pessoa P INNER JOIN Cartao C ON C.cdPessoa = P.cdPessoa "
                                 "WHERE P.cdPessoa = :c"),
                  {{"c", codigo}})
            .toString();
    }
    // Double-clicks the current row on the brand's name (the code column is hidden).
    static void abreLinha(TFrmCdCartao* t) { TesteCartoes::abreLinha(t, std::max(0, t->linhaAtual()), 1); }
    double taxa(int codigo, const char* coluna)
    {
        return um(QStringLiteral("SELECT %1 FROM Cartao WHERE cdPessoa = :c").arg(QString::fromLatin1(coluna)), {{"c", codigo}})
            .toDouble();
    }
};

} // namespace

TEST_F(CadastroCartao, NovaBandeiraEAlteracaoComAsColunasOcultasGuardadas)
{
    administradora(20, "CIELO SA", "01027058000191");
    auto* t = abreCartoes();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), QStringLiteral("Cadastro de Cartões de Crédito"));
    // The rate page's tab is hidden until a rate button opens it.
    EXPECT_FALSE(t->PgCtrolMdCadastro->isTabVisible(t->PgCtrolMdCadastro->indexOf(t->TBSheetMdCdRelatorio)));
    EXPECT_FALSE(t->Edt13->isVisibleTo(t) || t->Edt21->isVisibleTo(t) || t->Edt40->isVisibleTo(t) || t->EdtMaquina->isVisibleTo(t));

    // Saving without an administrator stops before anything.
    clica(t, "BtnMdNovo");
    EXPECT_EQ(t->EdtTaxa->text(), QStringLiteral("0,00"));
    EXPECT_EQ(t->EdtTEF->text(), QStringLiteral("0"));
    EXPECT_TRUE(t->EdtVencto->text().isEmpty());
    EXPECT_TRUE(t->EdtNome->hasFocus());
    digita(t->EdtNome, QStringLiteral("elo  "));
    tecla(t->EdtNome, Qt::Key_Tab);
    EXPECT_EQ(t->EdtNome->text(), QStringLiteral("ELO"));
    clica(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Obrigatório selecionar a adminstradora do cartão.")});
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Cartao")).toInt(), 0);

    escolheAdm(t, 20);
    EXPECT_EQ(t->EdtEndereco->text(), QStringLiteral("AV BEIRA MAR"));
    EXPECT_EQ(t->CbxEstado->currentText(), QStringLiteral("SE"));
    EXPECT_EQ(t->CbxCidade->currentText(), QStringLiteral("ARACAJU"));
    EXPECT_EQ(t->EdtCdMunicipio->text(), QStringLiteral("2800308"));
    // A typed rate is shown with a comma and two decimals, 2,5 becoming 2,50. A point with one
    // digit after it is taken as decimal too, so 1.2 becomes 1,20; the rate grid, by contrast,
    // refuses 1.234.
    preenche(t->EdtTaxa, QStringLiteral("2,5"));
    EXPECT_EQ(t->EdtTaxa->text(), QStringLiteral("2,50"));
    preenche(t->Edt20, QStringLiteral("1.2"));
    EXPECT_EQ(t->Edt20->text(), QStringLiteral("1,20"));
    preenche(t->EdtVencimento, QStringLiteral("30"));
    t->EdtTEF->clear(); // an empty terminal code is saved as 0
    t->CkbCartao->setChecked(true);
    preenche(t->EdtVencto, QStringLiteral("10"));
    mensagens().limpa();
    foto(t->janelaMdi(), QStringLiteral("MiCartao-novo.png"));
    clica(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Inclusão Ok!")});
    const int codigo = t->EdtCodigo->text().toInt();
    // Brands and administrators are both rows of Pessoa and share one run of codes, so the brand
    // after administrator 20 gets 21.
    EXPECT_EQ(codigo, 21);
    EXPECT_EQ(linhaCartao(codigo), QStringLiteral("TJN|ELO|S|0|20|"));
    EXPECT_DOUBLE_EQ(taxa(codigo, "nrTaxa"), 2.5);
    EXPECT_DOUBLE_EQ(taxa(codigo, "nrTaxa20"), 1.2);
    EXPECT_DOUBLE_EQ(taxa(codigo, "nrTaxa13"), 0);
    EXPECT_EQ(eventos(), QStringList{QStringLiteral("Inclusão de cartão de crédito|21|1|7")});
    EXPECT_EQ(t->Status, TFrmMdCadastro::Padrao);
    EXPECT_FALSE(t->EdtNome->isEnabled());

    // A change: the name stays, the hidden rates and the machine come back unchanged, the inverted
    // status follows "Desativar".
    sql(QStringLiteral("UPDATE Cartao SET nrTaxa21 = 2.25, nrTaxa13 = 9, dsMaquina = 'MAQ7' WHERE cdPessoa = 21"));
    // The row was changed by SQL without the screen's knowledge, so the list is read again before
    // the record is opened; the change has to start from the new values.
    t->AtualizaConsulta(codigo);
    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("Código"), codigo));
    abreLinha(t);
    clica(t, "BtnMdAlterar");
    EXPECT_FALSE(t->EdtNome->isEnabled());
    EXPECT_TRUE(t->Edt20->hasFocus());
    t->CkbCartao->setChecked(false);
    preenche(t->Edt20, QStringLiteral("1,75"));
    mensagens().limpa();
    clica(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Alteração Ok!")});
    // Clearing the box turns dsAtivo from N to S and dsStatus from S to N: the two columns move in
    // opposite directions. MAQ7 was put in by SQL and survives the save.
    EXPECT_EQ(linhaCartao(codigo), QStringLiteral("TJS|ELO|N|0|20|MAQ7"));
    EXPECT_DOUBLE_EQ(taxa(codigo, "nrTaxa20"), 1.75);
    EXPECT_DOUBLE_EQ(taxa(codigo, "nrTaxa21"), 2.25);
    // Unlike nrTaxa21, which keeps its 2.25, nrTaxa13 does not keep the 9 given to it by SQL: it
    // is 0 after the save.
    EXPECT_DOUBLE_EQ(taxa(codigo, "nrTaxa13"), 0);
    EXPECT_EQ(eventos().last(), QStringLiteral("Alteração de cartão de crédito|21|1|7"));
    foto(t->janelaMdi(), QStringLiteral("MiCartao-dados.png"));
    fecha(QStringLiteral("MiCartao"));
}

// The administrator chosen for a new brand is deleted by another station before "Salvar": the brand
// is refused naming the administrator's code, nothing stored.
TEST_F(CadastroCartao, NovaBandeiraComAdministradoraExcluidaEmOutraEstacaoRecusada)
{
    administradora(20, "CIELO SA", "01027058000191");
    auto* t = abreCartoes();
    ASSERT_NE(t, nullptr);
    clica(t, "BtnMdNovo");
    digita(t->EdtNome, QStringLiteral("ELO"));
    tecla(t->EdtNome, Qt::Key_Tab);
    escolheAdm(t, 20);
    // The rows that carry the person's code go first and Pessoa last. The screen still holds 20 as
    // its choice, since nothing tells it of the deletion.
    for (const char* tabela : {"admCartao", "Endereco", "P_Juridica", "Pessoa"})
        zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM %1 WHERE cdPessoa = 20").arg(QString::fromLatin1(tabela)));
    mensagens().limpa();
    clica(t, "BtnMdSalvar");
    EXPECT_TRUE(mensagens().ultimo().contains(QStringLiteral("o código 20 escolhido não existe mais"))) << mensagens().ultimo().toStdString();
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Cartao")).toInt(), 0);
}

TEST_F(CadastroCartao, ListaPeloInicioDoNomeEDadosDaAdministradora)
{
    administradora(20, "CIELO SA", "01027058000191");
    bandeira(30, "VISA", 20);
    bandeira(31, "ELO", 20);
    bandeira(32, "MASTER VISA", 20);
    auto* t = abreCartoes();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->ADOQryConsulta->rowCount(), 3);
    // Of the three names one begins with this text and another has it in its second word, so a
    // search for it anywhere would give 2 rows. Lower case also has to match names stored in
    // capitals.
    t->edtConsulta->setText(QStringLiteral("vi"));
    processa();
    ASSERT_EQ(t->ADOQryConsulta->rowCount(), 1); // begins with, not contains
    foto(t->janelaMdi(), QStringLiteral("MiCartao-lista.png"));
    abreLinha(t);
    EXPECT_EQ(t->PgCtrolMdCadastro->currentWidget(), t->TBSheetMdCadastroDados);
    EXPECT_EQ(t->EdtNome->text(), QStringLiteral("VISA"));
    EXPECT_EQ(t->EdtTaxa->text(), QStringLiteral("3,50"));
    EXPECT_EQ(t->EdtTEF->text(), QStringLiteral("6"));
    EXPECT_EQ(t->MskCgc->text(), QStringLiteral("01.027.058/0001-91"));
    EXPECT_EQ(t->cbxAdm->currentData().toInt(), 20);
    EXPECT_EQ(t->CbxCidade->currentText(), QStringLiteral("ARACAJU"));
}

// The right to change is asked for when the table is saved, not when it is opened: with V alone
// the page opens and its cells can be filled, and the save is what gets refused.
TEST_F(CadastroCartao, TaxasPorParcelaPedemODireitoDeAlterar)
{
    administradora(20, "CIELO SA", "01027058000191");
    bandeira(30, "VISA", 20);
    sql(QStringLiteral("INSERT INTO tb_TaxaCartaoParcelado (cdCartao, parcela, taxa) VALUES (30, 2, 3.1)"));
    auto* t = abreCartoes(QStringLiteral("V"));
    ASSERT_NE(t, nullptr);
    abreLinha(t);
    zv::teste::clica(t->btnParceladoLoja);
    processa();
    EXPECT_EQ(t->PgCtrolMdCadastro->currentWidget(), t->TBSheetMdCdRelatorio);
    EXPECT_EQ(t->PgCtrolMdCadastro->tabText(t->PgCtrolMdCadastro->currentIndex()), QStringLiteral("Taxas Parcelamento Pela Loja"));
    EXPECT_EQ(t->EdtBandeira->text(), QStringLiteral("VISA"));
    ASSERT_EQ(t->StringGrid1->rowCount(), 24);
    // Row r holds instalment r + 1, so the rate stored for instalment 2 appears in row 1, and the
    // last of the 24 rows, row 23, is headed 24.
    EXPECT_EQ(t->StringGrid1->item(1, 1)->text(), QStringLiteral("3,10"));
    EXPECT_EQ(t->StringGrid1->item(23, 0)->text(), QStringLiteral("24"));
    foto(t->janelaMdi(), QStringLiteral("MiCartao-taxas.png"));
    // Written straight into the cells, without going through the cell editor. That is how abc gets
    // as far as the save, which has to check the cells itself.
    t->StringGrid1->item(0, 1)->setText(QStringLiteral("2,5"));
    t->StringGrid1->item(2, 1)->setText(QStringLiteral("abc"));

    // Without the change right nothing is written.
    zv::teste::clica(t->btnSalvarTaxas);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Acesso Negado!")});
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM tb_TaxaCartaoParcelado")).toInt(), 1);

    // A cell that is no rate is refused naming its instalment; nothing is written.
    permite(18, QStringLiteral("A"));
    mensagens().limpa();
    zv::teste::clica(t->btnSalvarTaxas);
    ASSERT_EQ(mensagens().textos().size(), 1);
    // Row 2 is instalment 3. The 2,5 in row 0 is a good rate, yet it must not be stored either:
    // one bad cell stops the whole save.
    EXPECT_TRUE(mensagens().ultimo().contains(QStringLiteral("Taxa da parcela 3"))) << mensagens().ultimo().toStdString();
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM tb_TaxaCartaoParcelado")).toInt(), 1);

    t->StringGrid1->item(2, 1)->setText(QString());
    mensagens().limpa();
    zv::teste::clica(t->btnSalvarTaxas);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Tabela salva com sucesso.")});
    // The save leaves a row for each of the 24 instalments, though one was stored before and two
    // cells were touched here. The emptied cell of instalment 3 is stored as 0.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM tb_TaxaCartaoParcelado WHERE cdCartao = 30")).toInt(), 24);
    EXPECT_EQ(coluna(QStringLiteral("SELECT CAST(taxa AS VARCHAR(20)) FROM tb_TaxaCartaoParcelado WHERE cdCartao = 30 "
                                    "AND parcela <= 3 ORDER BY parcela"))
                  .size(),
              3);
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT taxa FROM tb_TaxaCartaoParcelado WHERE cdCartao = 30 AND parcela = 1")).toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT taxa FROM tb_TaxaCartaoParcelado WHERE cdCartao = 30 AND parcela = 2")).toDouble(), 3.1)
        << "a stored rate shown and saved again unchanged";
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT taxa FROM tb_TaxaCartaoParcelado WHERE cdCartao = 30 AND parcela = 3")).toDouble(), 0);
    EXPECT_EQ(eventos(), QStringList{QStringLiteral("Alteração das taxas do Cartaode crédito|30|1|7")});

    // The other table starts empty; going back to the data page hides the rate tab again.
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroDados);
    EXPECT_FALSE(t->PgCtrolMdCadastro->isTabVisible(t->PgCtrolMdCadastro->indexOf(t->TBSheetMdCdRelatorio)));
    zv::teste::clica(t->btnParceladoADM);
    processa();
    // The same grid now shows the other table, so the first row has to read 0,00 and not the 2,50
    // just saved for the store.
    EXPECT_EQ(t->tipoParcelamento, 2);
    EXPECT_EQ(t->StringGrid1->item(0, 1)->text(), QStringLiteral("0,00"));
}

TEST_F(CadastroCartao, ExclusaoRecusadaOuCompletaComTaxasETelefones)
{
    administradora(20, "CIELO SA", "01027058000191");
    bandeira(5, "PADRAO", 20);
    bandeira(30, "VISA", 20);
    bandeira(31, "ELO", 20);
    // Lancto points at the brand through cdConvenio, which is what blocks the delete of 30. Brand
    // 5 has no entry there and is refused as the system's default.
    sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, cdConvenio) VALUES ('1', 1, 'V', 30)"));
    sql(QStringLiteral("INSERT INTO tb_TaxaCartaoParcelado (cdCartao, parcela, taxa) VALUES (31, 2, 3.1)"));
    sql(QStringLiteral("INSERT INTO tb_TaxaCartaoParceladoADM (cdCartao, parcela, taxa) VALUES (31, 2, 3.1)"));
    sql(QStringLiteral("INSERT INTO Telefone (cdTelefone, cdPessoa, nmTelefone) VALUES (1, 31, '32221111')"));
    auto* t = abreCartoes();
    ASSERT_NE(t, nullptr);
    const struct {
        int codigo;
        const char* mensagem;
    } recusas[] = {
        {30, "Este cartão está vinculado a um ou mais lançamento, portanto, não poderá ser excluído!"},
        {5, "Este cartão é default do sistema e não poderá ser excluído!"},
    };
    for (const auto& r : recusas) {
        SCOPED_TRACE(r.codigo);
        ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("Código"), r.codigo));
        mensagens().limpa();
        clica(t, "BtnMdExcluir");
        EXPECT_EQ(mensagens().textos(), QStringList{QString::fromUtf8(r.mensagem)});
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Cartao WHERE cdPessoa = :c"), {{"c", r.codigo}}).toInt(), 1);
    }

    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("Código"), 31));
    mensagens().limpa();
    mensagens().responde({false});
    clica(t, "BtnMdExcluir");
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Cartao WHERE cdPessoa = 31")).toInt(), 1);
    mensagens().limpa();
    clica(t, "BtnMdExcluir");
    EXPECT_EQ(mensagens().textos(), (QStringList{QStringLiteral("Confirma a exclusão deste cartão de crédito?"),
                                                 QStringLiteral("Cartão de crédito excluído com sucesso!")}));
    for (const char* consulta : {"SELECT COUNT(*) FROM Cartao WHERE cdPessoa = 31", "SELECT COUNT(*) FROM Pessoa WHERE cdPessoa = 31",
                                 "SELECT COUNT(*) FROM Telefone WHERE cdPessoa = 31",
                                 "SELECT COUNT(*) FROM tb_TaxaCartaoParcelado WHERE cdCartao = 31",
                                 "SELECT COUNT(*) FROM tb_TaxaCartaoParceladoADM WHERE cdCartao = 31"})
        EXPECT_EQ(um(QString::fromLatin1(consulta)).toInt(), 0) << consulta;
    EXPECT_EQ(eventos(), QStringList{QStringLiteral("Exclusão de cartão de crédito|31|1|7")});

    // A failed delete keeps everything and says so.
    recusa(QStringLiteral("Pessoa"), QStringLiteral("DELETE"));
    // The entry in Lancto goes first: while it is there the delete of 30 stops at that check and
    // does not get as far as the refusal by the database.
    sql(QStringLiteral("DELETE FROM Lancto"));
    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("Código"), 30));
    mensagens().limpa();
    clica(t, "BtnMdExcluir");
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Você não pode excluir este cartão de crédito!"));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Cartao WHERE cdPessoa = 30")).toInt(), 1);
}

TEST_F(CadastroCartao, InclusaoQueFalhaNaoDeixaAPessoaEVoltaAoRegistroListado)
{
    administradora(20, "CIELO SA", "01027058000191");
    recusa(QStringLiteral("Cartao"), QStringLiteral("INSERT"));
    auto* t = abreCartoes();
    ASSERT_NE(t, nullptr);
    clica(t, "BtnMdNovo");
    digita(t->EdtNome, QStringLiteral("AURA"));
    escolheAdm(t, 20);
    clica(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Não foi possivel salvar os dados!")});
    // Unlike the administrator's screen, which stays in Novo after a failed insert, this one
    // returns to browsing and locks the name.
    EXPECT_EQ(t->Status, TFrmMdCadastro::Padrao);
    EXPECT_FALSE(t->EdtNome->isEnabled());
    // Filters on Ser T, the mark of a brand's person, because the seeded administrator has a
    // Pessoa row of its own. A row counted here would be a person stored without its card.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Pessoa WHERE Ser = 'T'")).toInt(), 0);
    EXPECT_TRUE(eventos().isEmpty());
}

// A brand and its rate table saved from the copies the screen loaded: what another station changed
// in other fields or other rows stays, its change of what the user changed refuses the save.
TEST_F(CadastroCartao, AlteracaoETaxasGuardamOQueOutraEstacaoFez)
{
    administradora(20, "CIELO SA", "01027058000191");
    bandeira(30, "VISA", 20);
    const auto outra = [&](const char* comando) { zv::db::executa(outraEstacao(), QString::fromUtf8(comando)); };
    auto* t = abreCartoes(QStringLiteral("VNAE"));
    ASSERT_NE(t, nullptr);
    abreLinha(t);
    clica(t, "BtnMdAlterar");
    preenche(t->Edt20, QStringLiteral("1,75"));
    // nrTaxa is a rate the user left alone. It must end at the other station's 3.9, not at the
    // rate loaded with the record, so the save may not write back the untouched fields of its
    // copy.
    outra("UPDATE Cartao SET nrTaxa = 3.9, dsMaquina = 'MAQ9' WHERE cdPessoa = 30");
    clica(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Alteração Ok!"));
    EXPECT_DOUBLE_EQ(taxa(30, "nrTaxa20"), 1.75);
    EXPECT_DOUBLE_EQ(taxa(30, "nrTaxa"), 3.9);
    EXPECT_EQ(um(QStringLiteral("SELECT dsMaquina FROM Cartao WHERE cdPessoa = 30")).toString(), QStringLiteral("MAQ9"));

    abreLinha(t);
    clica(t, "BtnMdAlterar");
    preenche(t->Edt20, QStringLiteral("1,80"));
    // The copy holds 1.75, the user typed 1,80 and the database now has 2. The column the user
    // changed no longer matches the copy, so the save is refused and 2 stays.
    outra("UPDATE Cartao SET nrTaxa20 = 2 WHERE cdPessoa = 30");
    mensagens().limpa();
    clica(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), QStringList{zv::db::mensagemCopiaAlterada(QStringLiteral("o cartão de crédito 30 - VISA"))});
    EXPECT_DOUBLE_EQ(taxa(30, "nrTaxa20"), 2);

    // The store's rate table: the user types the first instalment, the other station the second.
    permite(18, QStringLiteral("VNAE"));
    abreLinha(t);
    zv::teste::clica(t->btnParceladoLoja);
    processa();
    digitaNaCelula(t->StringGrid1, t->StringGrid1->model()->index(0, 1), QStringLiteral("2,5"));
    // The grid was loaded before this row existed. Writing back its untouched cell for instalment
    // 2 would replace 3.1 by 0, so the save has to leave alone the rates the user did not change.
    outra("INSERT INTO tb_TaxaCartaoParcelado (cdCartao, parcela, taxa) VALUES (30, 2, 3.1)");
    mensagens().limpa();
    zv::teste::clica(t->btnSalvarTaxas);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Tabela salva com sucesso.")});
    const auto taxaParcela = [&](int parcela) {
        return um(QStringLiteral("SELECT taxa FROM tb_TaxaCartaoParcelado WHERE cdCartao = 30 AND parcela = :p"), {{"p", parcela}})
            .toDouble();
    };
    EXPECT_DOUBLE_EQ(taxaParcela(1), 2.5);
    EXPECT_DOUBLE_EQ(taxaParcela(2), 3.1);
    // Both change the first instalment: refused, the grid shows what is stored.
    digitaNaCelula(t->StringGrid1, t->StringGrid1->model()->index(0, 1), QStringLiteral("2,7"));
    outra("UPDATE tb_TaxaCartaoParcelado SET taxa = 2.6 WHERE cdCartao = 30 AND parcela = 1");
    mensagens().limpa();
    zv::teste::clica(t->btnSalvarTaxas);
    EXPECT_EQ(mensagens().textos(), QStringList{zv::db::mensagemCopiaAlterada(QStringLiteral("o cartão de crédito 30 - VISA"))});
    EXPECT_DOUBLE_EQ(taxaParcela(1), 2.6);
    EXPECT_EQ(t->StringGrid1->item(0, 1)->text(), QStringLiteral("2,60"));
}

// A rate typed into the store's rate table is the rate the one reader of typed numbers reads, or is
// refused naming the column with the cell keeping its rate: never a malformed text left in the cell.
TEST_F(CadastroCartao, TaxaDigitadaNaCelulaLidaEstritaOuRecusada)
{
    administradora(20, "CIELO SA", "01027058000191");
    bandeira(30, "VISA", 20);
    sql(QStringLiteral("INSERT INTO tb_TaxaCartaoParcelado (cdCartao, parcela, taxa) VALUES (30, 1, 3.1)"));
    auto* t = abreCartoes(QStringLiteral("VA"));
    ASSERT_NE(t, nullptr);
    abreLinha(t);
    zv::teste::clica(t->btnParceladoLoja);
    processa();
    // The refused texts include three decimals, a point for thousands, a currency sign, an
    // exponent and 12,5O, which ends in the letter O and not in a zero. An empty text is no error
    // but counts as 0,00, and 2,5 is completed to 2,50.
    const struct {
        const char* texto;
        const char* celula; // nullptr: refused, the cell keeps "3,10"
    } casos[] = {{"1,250", nullptr}, {"1.234", nullptr}, {"1.234,5", nullptr}, {"12,5O", nullptr},
                 {"R$ 9,90", nullptr}, {"", "0,00"}, {"1e3", nullptr}, {"2,5", "2,50"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        t->StringGrid1->item(0, 1)->setText(QStringLiteral("3,10"));
        mensagens().limpa();
        // Typing a key is what opens the cell's editor, which then has the focus; the 7 itself is
        // overwritten by the text of the case.
        digitaNaCelula(t->StringGrid1, t->StringGrid1->model()->index(0, 1), QStringLiteral("7"));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->setText(QString::fromUtf8(c.texto)); // as pasted past the key filter
        // The user clicks another box of the screen straight from the open cell.
        clicaComMouse(t->EdtBandeira);
        processa();
        // A refusal may leave the editor open in the grid. Escape closes it without storing its
        // text, so neither the check below nor the next case meets a half-edited cell.
        if (QWidget* aberto = QApplication::focusWidget(); aberto && t->StringGrid1->isAncestorOf(aberto))
            tecla(aberto, Qt::Key_Escape);
        EXPECT_EQ(t->StringGrid1->item(0, 1)->text(), QString::fromUtf8(c.celula ? c.celula : "3,10"));
        if (!c.celula)
            EXPECT_FALSE(mensagens().textos().isEmpty());
    }
}
