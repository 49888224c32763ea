// The service-call register as a technician uses it, from the main menu to the stored rows: a new
// call, materials added in a change, a material removed and brought back by "Cancelar", the settle
// refused without 823 "B" and done with it.
#include "frame/forms/GrupoOpcoes.h"
#include "makerlink/chamadostecnicos/CdChamados.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "PreviaRelatorio.h"
#include "Tela.h"
#include "TestePrincipal.h"

#include <QApplication>
#include <QComboBox>
#include <QTextCursor>
#include <QDateEdit>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace zv::teste;

namespace {

class ChamadoTecTela : public TestePrincipal {
protected:
    void SetUp() override
    {
        TestePrincipal::SetUp();
        registraTela(QStringLiteral("Chamados"), {});
        registraTela(QStringLiteral("Chamados"), [](QWidget* pai) -> QWidget* { return new TFrmCdChamados(pai); });
        EstadoLogin().cdUsuario = QStringLiteral("7");
        sql("INSERT INTO Cargo (cdCargo) VALUES (1)");
        sql("INSERT INTO TpCliente (cdCodigo, nmTipo) VALUES (1, 'Contrato Ouro')");
        sql("INSERT INTO Pessoa (cdPessoa, nmPessoa, ser, dsAtivo) VALUES (10, 'Padaria Central', 'C', 'S')");
        sql("INSERT INTO Cliente (cdPessoa, cdCodigo, dsPublicoPrivado) VALUES (10, 1, 'I')");
        sql("INSERT INTO Endereco (cdPessoa, nmLogradouro, dsBairro) VALUES (10, 'Rua das Flores', 'Centro')");
        sql("INSERT INTO Pessoa (cdPessoa, nmPessoa, ser, dsAtivo) VALUES (20, 'Carlos Técnico', 'U', 'S')");
        sql("INSERT INTO Funcionario (cdPessoa, nmFuncionario, cdCargo) VALUES (20, 'Carlos Técnico', 1)");
        sql("INSERT INTO Produto (cdProduto, nmProduto, vlPreco) VALUES (501, 'Bobina térmica', 4.5)");
        sql("INSERT INTO Produto (cdProduto, nmProduto, vlPreco) VALUES (502, 'Cabo serial', 19.9)");
        p->show();
    }
    void TearDown() override
    {
        registraTela(QStringLiteral("Chamados"), {});
        TestePrincipal::TearDown();
    }
    void sql(const char* s) { zv::db::executa(db(), QString::fromUtf8(s)); }
    QVariant um(const char* s) { return zv::db::escalar(db(), QString::fromUtf8(s)); }

    // Call 1 saved from the menu's screen and opened again for a change, as the technician does.
    TFrmCdChamados* chamadoEmAlteracao()
    {
        auto* t = abreDoMenu<TFrmCdChamados>("Chamados", 823, "VNAEI", "chamados");
        EXPECT_NE(t, nullptr);
        if (!t)
            return nullptr;
        t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCadastroDados);
        clica(t->BtnMdNovo);
        t->EdtHoraMarcada->setText(QStringLiteral("14:00:00"));
        escolhe(t->CBTipo, QStringLiteral("Garantia"));
        escolhe(t->CBTecnico, QStringLiteral("Carlos Técnico"));
        escolhe(t->CBCliente, QStringLiteral("Padaria Central"));
        t->EdtContato->setText(QStringLiteral("Sr. Joaquim"));
        t->MMcausa->setPlainText(QStringLiteral("Balança não liga"));
        mensagens().responde({false});
        clica(t->BtnMdSalvar);
        EXPECT_EQ(t->Status, TFrmMdCadastro::Padrao) << mensagens().textos().join(QLatin1Char('|')).toStdString();
        clica(t->BtnMdAlterar);
        EXPECT_EQ(t->Status, TFrmMdCadastro::Alterar);
        return t;
    }
    static void escolhe(QComboBox* c, const QString& texto)
    {
        const int i = c->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        c->setCurrentIndex(i);
    }
    static void material(TFrmCdChamados* t, const char* codigo, const char* qtd)
    {
        escolhe(t->CBcdProduto, QString::fromLatin1(codigo));
        t->EdtQtd->setText(QString::fromLatin1(qtd));
        escolhe(t->CBTipoSaida, QStringLiteral("Consumo"));
        clica(t->BTnIncluir);
    }
};

// A call saved outside the list's filter (scheduled after the list's period, which ends today)
// stays on the data page; "&Alterar", "&Excluir" and "&Baixa" on it say why they cannot act
// instead of doing nothing, and nothing is changed or deleted.
TEST_F(ChamadoTecTela, ChamadoSalvoForaDaListaDizPorQueNaoAltera)
{
    auto* t = abreDoMenu<TFrmCdChamados>("Chamados", 823, "VNAEIB", "chamados");
    ASSERT_NE(t, nullptr);
    t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCadastroDados);
    clica(t->BtnMdNovo);
    t->DTData->setDate(t->dtFin->date().addDays(7));
    t->EdtHoraMarcada->setText(QStringLiteral("14:00:00"));
    escolhe(t->CBTipo, QStringLiteral("Garantia"));
    escolhe(t->CBTecnico, QStringLiteral("Carlos Técnico"));
    escolhe(t->CBCliente, QStringLiteral("Padaria Central"));
    t->EdtContato->setText(QStringLiteral("Sr. Joaquim"));
    t->MMcausa->setPlainText(QStringLiteral("Visita preventiva"));
    mensagens().responde({false});
    clica(t->BtnMdSalvar);
    ASSERT_EQ(t->Status, TFrmMdCadastro::Padrao) << mensagens().textos().join('|').toStdString();
    ASSERT_EQ(t->EdtNChamado->text(), QStringLiteral("1"));
    const QString aviso = QStringLiteral("O registro mostrado não está na lista com o filtro atual. Mude o filtro da lista e escolha-o nela "
                                         "para alterá-lo, excluí-lo ou dar baixa.");
    for (QPushButton* b : {t->BtnMdAlterar, t->BtnMdExcluir, t->BtnBaixa}) {
        mensagens().limpa();
        if (b->isEnabled())
            clica(b);
        EXPECT_EQ(t->Status, TFrmMdCadastro::Padrao) << b->objectName().toStdString();
        EXPECT_TRUE(!b->isEnabled() || mensagens().contem(aviso)) << b->objectName().toStdString() << " "
                                                                 << mensagens().textos().join('|').toStdString();
    }
    EXPECT_EQ(um("SELECT COUNT(*) FROM Chamado WHERE cdChamado = 1").toInt(), 1);
    EXPECT_EQ(t->EdtNChamado->text(), QStringLiteral("1"));
}

TEST_F(ChamadoTecTela, NovoMateriaisCancelarEBaixaDoMenuAteAsLinhas)
{
    auto* t = abreDoMenu<TFrmCdChamados>("Chamados", 823, "VNAEI", "chamados");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), QStringLiteral("Cadastro de Chamados"));

    // A new call, from the data page.
    t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCadastroDados);
    ASSERT_TRUE(t->BtnMdNovo->isEnabled());
    clica(t->BtnMdNovo);
    ASSERT_EQ(t->Status, TFrmMdCadastro::Novo);
    EXPECT_EQ(t->EdtNChamado->text(), QStringLiteral("1"));
    EXPECT_FALSE(t->CBStatus->isEnabled());
    EXPECT_FALSE(t->BTnIncluir->isEnabled());
    // The date proposed is today's, inside the list's period.
    EXPECT_EQ(t->DTData->date(), t->dtFin->date());
    t->EdtHoraMarcada->setText(QStringLiteral("14:00:00"));
    escolhe(t->CBTipo, QStringLiteral("Garantia"));
    escolhe(t->CBTecnico, QStringLiteral("Carlos Técnico"));
    escolhe(t->CBCliente, QStringLiteral("Padaria Central"));
    EXPECT_EQ(t->EdtTipoContrato->text(), QStringLiteral("Contrato Ouro"));
    t->EdtContato->setText(QStringLiteral("Sr. Joaquim"));
    t->MMcausa->setPlainText(QStringLiteral("Balança não liga"));
    foto(t, QStringLiteral("chamados-dados-novo.png"));
    mensagens().responde({false});
    clica(t->BtnMdSalvar);
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Inclusão Ok!  Deseja imprimir este chamado?"))) << mensagens().textos().join('|').toStdString();
    EXPECT_EQ(um("SELECT dsStatus || dsTipo || hrmarcada FROM Chamado WHERE cdChamado = 1").toString(), QStringLiteral("AG14:00:00"));
    EXPECT_EQ(t->Status, TFrmMdCadastro::Padrao);
    EXPECT_EQ(t->CBTipo->currentText(), QStringLiteral("Garantia"));

    // The settle asks no right beyond the menu's: the call goes to settling; the user cancels it.
    mensagens().limpa();
    ASSERT_TRUE(t->BtnBaixa->isEnabled());
    clica(t->BtnBaixa);
    EXPECT_FALSE(mensagens().contem(QStringLiteral("Acesso Negado!")));
    EXPECT_EQ(t->Status, TFrmMdCadastro::Baixa);
    clica(t->BtnMdCancelar);

    // Two materials in a change.
    clica(t->BtnMdAlterar);
    ASSERT_EQ(t->Status, TFrmMdCadastro::Alterar);
    ASSERT_TRUE(t->BTnIncluir->isEnabled());
    material(t, "501", "2");
    material(t, "502", "1,5");
    ASSERT_EQ(t->SgItemChamado->rowCount(), 2);
    EXPECT_EQ(t->SgItemChamado->item(0, 4)->text(), QStringLiteral("9,00"));
    // The code box left empty by the keyboard: the code is unknown and the focus stays; the mouse
    // leaves it freely (a product may be chosen by name).
    mensagens().limpa();
    ASSERT_TRUE(t->CBcdProduto->hasFocus());
    tecla(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Código do Produto não Cadastrado!")});
    EXPECT_TRUE(t->CBcdProduto->hasFocus());
    mensagens().limpa();
    clicaComMouse(t->CBnmProduto);
    EXPECT_TRUE(mensagens().textos().isEmpty());
    mensagens().limpa();
    material(t, "501", "1");
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Produto já digitado!"));
    EXPECT_EQ(t->SgItemChamado->rowCount(), 2);
    mensagens().responde({false});
    clica(t->BtnMdSalvar);
    EXPECT_EQ(um("SELECT COUNT(*) FROM IteChamado WHERE cdChamado = 1").toInt(), 2);

    // A material removed from the grid stays stored until the save; "Cancelar" brings it back.
    clica(t->BtnMdAlterar);
    t->SgItemChamado->setCurrentCell(0, 0);
    clica(t->BTnExcluir);
    EXPECT_EQ(t->SgItemChamado->rowCount(), 1);
    EXPECT_EQ(um("SELECT COUNT(*) FROM IteChamado WHERE cdChamado = 1").toInt(), 2);
    clica(t->BtnMdCancelar);
    EXPECT_EQ(t->SgItemChamado->rowCount(), 2);
    EXPECT_EQ(um("SELECT COUNT(*) FROM IteChamado WHERE cdChamado = 1").toInt(), 2);

    // The data page prints the sheet of the call shown, in the layout the user answers.
    ASSERT_TRUE(t->BtnMdImprimir->isEnabled());
    mensagens().responde({true});
    zv::rel::Visualizador* ficha = previaSemBloquear([&] { clica(t->BtnMdImprimir); }, QStringLiteral("chamados-ficha.png"));
    ASSERT_NE(ficha, nullptr) << mensagens().textos().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Imprimir em meia folha?")));
    ficha->close();

    // With "B" the settle closes the call and keeps both materials.
    permite(823, QStringLiteral("B"));
    mensagens().limpa();
    clica(t->BtnBaixa);
    ASSERT_EQ(t->Status, TFrmMdCadastro::Baixa) << mensagens().textos().join('|').toStdString();
    EXPECT_EQ(t->CBStatus->currentText(), QStringLiteral("Fechado"));
    t->MMSolucao->setPlainText(QStringLiteral("Fonte trocada"));
    t->EdtDataChegada->setText(QStringLiteral("01/06/2026"));
    t->EdtHoraChegada->setText(QStringLiteral("14:10:00"));
    t->EdtDataSaida->setText(QStringLiteral("01/06/2026"));
    t->EdtHoraSaida->setText(QStringLiteral("15:00:00"));
    foto(t, QStringLiteral("chamados-dados-baixa.png"));
    clica(t->BtnMdSalvar);
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Baixa Ok!"))) << mensagens().textos().join('|').toStdString();
    EXPECT_EQ(um("SELECT dsStatus FROM Chamado WHERE cdChamado = 1").toString(), QStringLiteral("F"));
    EXPECT_EQ(um("SELECT solucao FROM Chamado WHERE cdChamado = 1").toString(), QStringLiteral("Fonte trocada"));
    EXPECT_EQ(um("SELECT COUNT(*) FROM IteChamado WHERE cdChamado = 1").toInt(), 2);
    EXPECT_EQ(um("SELECT COUNT(*) FROM LogEventos WHERE dsLancamento = '1'").toInt(), 3);

    // The list and the print page as a person sees them.
    t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCadastroConsulta);
    escolhe(t->CmbConsulta, QStringLiteral("Todos"));
    foto(t, QStringLiteral("chamados-lista.png"));
    t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCdRelatorio);
    t->RGItems->setItemIndex(4);
    t->RGItemsClick();
    EXPECT_GE(t->CheckListBox1->count(), 2);
    foto(t, QStringLiteral("chamados-impressao.png"));
}

} // namespace

namespace {

// The settle stores the requested service as the technician left it on the screen.
TEST_F(ChamadoTecTela, BaixaGuardaOServicoSolicitadoEditado)
{
    TFrmCdChamados* t = chamadoEmAlteracao();
    ASSERT_NE(t, nullptr);
    clica(t->BtnMdCancelar);
    permite(823, QStringLiteral("B"));
    clica(t->BtnBaixa);
    ASSERT_EQ(t->Status, TFrmMdCadastro::Baixa) << mensagens().textos().join('|').toStdString();
    t->MMcausa->moveCursor(QTextCursor::End);
    digita(t->MMcausa, QStringLiteral(" e display apagado"));
    t->MMSolucao->setPlainText(QStringLiteral("Fonte trocada"));
    t->EdtDataChegada->setText(QStringLiteral("01/06/2026"));
    t->EdtHoraChegada->setText(QStringLiteral("14:10:00"));
    t->EdtDataSaida->setText(QStringLiteral("01/06/2026"));
    t->EdtHoraSaida->setText(QStringLiteral("15:00:00"));
    mensagens().limpa();
    clica(t->BtnMdSalvar);
    ASSERT_TRUE(mensagens().contem(QStringLiteral("Baixa Ok!"))) << mensagens().textos().join('|').toStdString();
    EXPECT_EQ(um("SELECT dsCausa FROM Chamado WHERE cdChamado = 1").toString(), QStringLiteral("Balança não liga e display apagado"));
    EXPECT_EQ(um("SELECT dsStatus FROM Chamado WHERE cdChamado = 1").toString(), QStringLiteral("F"));
}

// A customer without a customer type leaves "Tipo de contrato" empty: the new call stops at the
// required-field check and nothing is written.
TEST_F(ChamadoTecTela, ClienteSemTipoNaoGravaChamado)
{
    sql("INSERT INTO Pessoa (cdPessoa, nmPessoa, ser, dsAtivo) VALUES (11, 'Bar do Zé', 'C', 'S')");
    sql("INSERT INTO Cliente (cdPessoa, dsPublicoPrivado) VALUES (11, '2')");
    auto* t = abreDoMenu<TFrmCdChamados>("Chamados", 823, "VN", "chamados-tipo");
    ASSERT_NE(t, nullptr);
    t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCadastroDados);
    clica(t->BtnMdNovo);
    ASSERT_EQ(t->Status, TFrmMdCadastro::Novo);
    escolhe(t->CBTipo, QStringLiteral("Corretiva"));
    escolhe(t->CBTecnico, QStringLiteral("Carlos Técnico"));
    escolhe(t->CBCliente, QStringLiteral("Bar do Zé"));
    EXPECT_TRUE(t->EdtTipoContrato->text().isEmpty());
    t->EdtContato->setText(QStringLiteral("Zé"));
    clica(t->BtnMdSalvar);
    EXPECT_TRUE(mensagens().ultimo().startsWith(QStringLiteral("Você não preencheu os campos obrigatórios!")))
        << mensagens().ultimo().toStdString();
    EXPECT_EQ(t->Status, TFrmMdCadastro::Novo);
    EXPECT_EQ(um("SELECT COUNT(*) FROM Chamado").toInt(), 0);
}

// The list of a day runs by the scheduled time (8:00:00 before 10:00:00; calls of one time by their
// numbers), and coming back to the register from another window lists again: a call saved
// meanwhile by another station shows.
TEST_F(ChamadoTecTela, ListaPelaHoraEReListadaAoVoltar)
{
    sql("INSERT INTO Pessoa (cdPessoa, nmPessoa, ser, dsAtivo) VALUES (21, 'Ana Técnica', 'U', 'S')");
    sql("INSERT INTO Funcionario (cdPessoa, nmFuncionario, cdCargo) VALUES (21, 'Ana Técnica', 1)");
    const auto chamado = [this](int numero, const char* hora, int tecnico) {
        zv::db::executa(db(),
                        QStringLiteral("INSERT INTO Chamado (cdChamado, dtData, hrmarcada, dsTipo, dsStatus, cdPessoa, cdPessoa_1, "
                                       "dsContato) VALUES (:n, :d, :h, 'C', 'A', 10, :t, 'Ana')"),
                        {{"n", numero}, {"d", zv::db::Relogio::agoraEstacao().date()}, {"h", QString::fromLatin1(hora)}, {"t", tecnico}});
    };
    chamado(1, "10:00:00", 20);
    chamado(2, "8:00:00", 20);
    chamado(4, "9:00:00", 21);
    chamado(3, "9:00:00", 20);
    auto* t = abreDoMenu<TFrmCdChamados>("Chamados", 823, "V", "chamados-ordem");
    ASSERT_NE(t, nullptr);
    const auto numeros = [t] {
        QList<int> r;
        for (int i = 0; i < t->DBGrid1->model()->rowCount(); ++i)
            r << t->DBGrid1->model()->index(i, 0).data().toInt();
        return r;
    };
    EXPECT_EQ(numeros(), (QList<int>{2, 3, 4, 1}));

    chamado(5, "7:00:00", 21);
    QMdiSubWindow* janela = p->mdi()->activeSubWindow();
    ASSERT_NE(janela, nullptr);
    p->mdi()->setActiveSubWindow(nullptr);
    processa();
    p->mdi()->setActiveSubWindow(janela);
    processa();
    EXPECT_EQ(numeros(), (QList<int>{5, 2, 3, 4, 1}));
}

} // namespace

namespace {

// The time and date fields: an emptied time becomes "00:00:00", a time or date that does not read
// stops the save with its message, and leaving the arrival date copies it to the departure.
TEST_F(ChamadoTecTela, HorasEDatasConferidas)
{
    sql("INSERT INTO Chamado (cdChamado, dtData, hrmarcada, dsTipo, dsStatus, cdPessoa, cdPessoa_1, dsContato) "
        "VALUES (5, CURRENT_DATE, '9:00:00', 'C', 'A', 10, 20, 'Ana')");
    auto* t = abreDoMenu<TFrmCdChamados>("Chamados", 823, "VNA", "chamados-horas");
    ASSERT_NE(t, nullptr);
    t->RGStatus->setItemIndex(0);
    t->dtInic->setDate(QDate(2000, 1, 1));
    t->dtFin->setDate(QDate(2100, 1, 1));
    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("Número"), 5));
    t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCadastroDados);
    EXPECT_EQ(t->EdtHoraMarcada->text(), QStringLiteral("09:00:00"));
    clica(t->BtnMdAlterar);
    ASSERT_EQ(t->Status, TFrmMdCadastro::Alterar);

    struct Caso {
        QLineEdit* campo;
        const char* texto;
        const char* mensagem;
    } casos[] = {
        {t->EdtHoraChegada, "25:10:00", "Hora inválida!"},
        {t->EdtHoraSaida, "10:61:00", "Hora inválida!"},
        {t->EdtDataSaida, "31/02/2026", "Data inválida!"},
        {t->EdtDataChegada, "00/13/2026", "Data inválida!"},
    };
    for (const Caso& k : casos) {
        t->EdtDataChegada->clear();
        t->EdtDataSaida->clear();
        t->EdtHoraChegada->setText(QStringLiteral("10:00:00"));
        t->EdtHoraSaida->setText(QStringLiteral("11:00:00"));
        k.campo->setText(QString::fromLatin1(k.texto));
        mensagens().limpa();
        clica(t->BtnMdSalvar);
        EXPECT_EQ(mensagens().ultimo(), QString::fromUtf8(k.mensagem)) << k.texto;
        EXPECT_EQ(t->Status, TFrmMdCadastro::Alterar) << k.texto;
    }
    EXPECT_EQ(um("SELECT COUNT(*) FROM LogEventos").toInt(), 0);

    const auto sai = [](QWidget* campo) {
        QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(campo, &saida);
    };
    t->EdtHoraChegada->clear();
    sai(t->EdtHoraChegada);
    EXPECT_EQ(t->EdtHoraChegada->text(), QStringLiteral("00:00:00"));
    t->EdtHoraSaida->setText(QStringLiteral("7:5:3"));
    sai(t->EdtHoraSaida);
    EXPECT_EQ(t->EdtHoraSaida->text(), QStringLiteral("07:05:03"));
    t->EdtDataSaida->setText(QStringLiteral("20/05/2026"));
    t->EdtDataChegada->setText(QStringLiteral("19/05/2026"));
    sai(t->EdtDataChegada);
    EXPECT_EQ(t->EdtDataSaida->text(), QStringLiteral("19/05/2026"));
    // The departure typed after that survives the save.
    t->EdtDataSaida->setText(QStringLiteral("21/05/2026"));
    mensagens().responde({false});
    clica(t->BtnMdSalvar);
    EXPECT_EQ(um("SELECT dtSaida FROM Chamado WHERE cdChamado = 5").toDate(), QDate(2026, 5, 21));
    EXPECT_EQ(um("SELECT dtChegada FROM Chamado WHERE cdChamado = 5").toDate(), QDate(2026, 5, 19));
}

} // namespace

namespace {

// The print page's options: which filters each one opens, and the type list's first entry ticking
// every type.
TEST_F(ChamadoTecTela, OpcoesDaPaginaDeImpressao)
{
    sql("INSERT INTO TpCliente (cdCodigo, nmTipo) VALUES (2, 'Avulso')");
    auto* t = abreDoMenu<TFrmCdChamados>("Chamados", 823, "VI", "chamados-impressao");
    ASSERT_NE(t, nullptr);
    t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCdRelatorio);
    EXPECT_TRUE(t->BtnMdImprimir->isEnabled());
    EXPECT_FALSE(t->BtnMdNovo->isEnabled());
    struct Caso {
        int opcao;
        bool numero, cliente, tecnico, tipos, situacao;
    } casos[] = {
        {0, true, false, false, false, true},  {1, false, true, false, false, true}, {2, false, false, true, false, true},
        {3, false, true, true, false, true},   {4, false, false, false, true, true}, {5, false, false, false, true, false},
    };
    for (const Caso& k : casos) {
        t->RGItems->setItemIndex(k.opcao);
        t->RGItemsClick();
        EXPECT_EQ(t->Edtcons1->isEnabled(), k.numero) << k.opcao;
        EXPECT_EQ(t->CBconsulta->isEnabled(), k.cliente) << k.opcao;
        EXPECT_EQ(t->CBFuncionario->isEnabled(), k.tecnico) << k.opcao;
        EXPECT_EQ(t->CheckListBox1->count() > 0, k.tipos) << k.opcao;
        EXPECT_EQ(t->RGSituacao->isEnabled(), k.situacao) << k.opcao;
    }
    EXPECT_EQ(t->RGSituacao->ItemIndex(), 0);
    ASSERT_EQ(t->CheckListBox1->count(), 3);
    QListWidgetItem* todos = t->CheckListBox1->item(0);
    EXPECT_EQ(todos->text(), QStringLiteral(" Marca/Desm. Todos"));
    todos->setCheckState(Qt::Checked);
    for (int i = 0; i < t->CheckListBox1->count(); ++i)
        EXPECT_EQ(t->CheckListBox1->item(i)->checkState(), Qt::Checked) << i;
}

} // namespace

// A material's quantity shows at least the three decimals of the grid and every decimal it has,
// whatever the configured two: 1234,567 reads 1234,567 beside the total worked out from it, before
// and after the save.
TEST_F(ChamadoTecTela, QuantidadeDoMaterialComTodasAsCasas)
{
    EstadoLogin().CasasQtd = 2;
    TFrmCdChamados* t = nullptr;
    ASSERT_NO_FATAL_FAILURE(t = chamadoEmAlteracao());
    material(t, "501", "1234,567");
    material(t, "502", "2");
    const auto linhas = [t] {
        QStringList r;
        for (int l = 0; l < t->SgItemChamado->rowCount(); ++l)
            if (t->SgItemChamado->item(l, 0) && !t->SgItemChamado->item(l, 0)->text().isEmpty())
                r << t->SgItemChamado->item(l, 2)->text() + QLatin1Char(' ') + t->SgItemChamado->item(l, 4)->text();
        return r;
    };
    const QStringList esperadas{QStringLiteral("1234,567 5.555,55"), QStringLiteral("2,000 39,80")};
    EXPECT_EQ(linhas(), esperadas);
    mensagens().responde({false});
    clica(t->BtnMdSalvar);
    EXPECT_DOUBLE_EQ(um("SELECT nrQtd FROM IteChamado WHERE cdChamado = 1 AND cdProduto = 501").toDouble(), 1234.567);
    EXPECT_EQ(linhas(), esperadas);
}

// Two products of one name: the second, chosen with the keys in the name box and confirmed with
// Enter, is the material added and stored, not the first one of the name.
TEST_F(ChamadoTecTela, MaterialDeMesmoNomeFicaOEscolhido)
{
    sql("INSERT INTO Produto (cdProduto, nmProduto, vlPreco) VALUES (503, 'Cabo serial', 25)");
    TFrmCdChamados* t = nullptr;
    ASSERT_NO_FATAL_FAILURE(t = chamadoEmAlteracao());
    ASSERT_NE(t, nullptr);
    escolhe(t->CBcdProduto, QStringLiteral("502"));
    t->CBnmProduto->setFocus();
    tecla(t->CBnmProduto, Qt::Key_Down);
    ASSERT_EQ(t->CBnmProduto->currentText(), QStringLiteral("Cabo serial"));
    EXPECT_EQ(t->CBcdProduto->currentText(), QStringLiteral("503"));
    tecla(t->CBnmProduto, Qt::Key_Return);
    EXPECT_EQ(t->CBcdProduto->currentText(), QStringLiteral("503"));
    t->EdtQtd->setText(QStringLiteral("1"));
    escolhe(t->CBTipoSaida, QStringLiteral("Consumo"));
    clica(t->BTnIncluir);
    mensagens().responde({false});
    clica(t->BtnMdSalvar);
    EXPECT_EQ(um("SELECT cdProduto FROM IteChamado WHERE cdChamado = 1").toInt(), 503);
}

namespace {

// The list's customer box filters by what it reads: a name typed in another case lists that
// customer's calls at once (Enter completes it), and a text no customer starts with lists none,
// also after Enter (the list never stays on a customer the box no longer names).
TEST_F(ChamadoTecTela, ClienteDigitadoNoFiltroListaOQueACaixaMostra)
{
    sql("INSERT INTO Pessoa (cdPessoa, nmPessoa, ser, dsAtivo) VALUES (11, 'Zeca Bar', 'C', 'S')");
    sql("INSERT INTO Cliente (cdPessoa, cdCodigo, dsPublicoPrivado) VALUES (11, 1, 'I')");
    for (const auto& [numero, cliente] : {std::pair{1, 10}, std::pair{2, 11}})
        zv::db::executa(db(),
                        QStringLiteral("INSERT INTO Chamado (cdChamado, dtData, hrmarcada, dsTipo, dsStatus, cdPessoa, cdPessoa_1, "
                                       "dsContato) VALUES (:n, :d, '8:00:00', 'C', 'A', :c, 20, 'Ana')"),
                        {{"n", numero}, {"d", zv::db::Relogio::agoraEstacao().date()}, {"c", cliente}});
    auto* t = abreDoMenu<TFrmCdChamados>("Chamados", 823, "V", "chamados-filtro-cliente");
    ASSERT_NE(t, nullptr);
    auto* cliente = acha<QComboBox>(t, QStringLiteral("CbnmCliente"));
    ASSERT_NE(cliente, nullptr);
    const auto numeros = [t] {
        QList<int> r;
        for (int i = 0; i < t->DBGrid1->model()->rowCount(); ++i)
            r << t->DBGrid1->model()->index(i, 0).data().toInt();
        return r;
    };
    EXPECT_EQ(numeros(), (QList<int>{1, 2}));
    struct Caso {
        const char* digitado;
        QList<int> listados;
    };
    for (const Caso& c : {Caso{"zeca", {2}}, Caso{"PADARIA", {1}}, Caso{"xyz", {}}}) {
        SCOPED_TRACE(c.digitado);
        digitaSobre(cliente, QString::fromUtf8(c.digitado));
        EXPECT_EQ(numeros(), c.listados);
        tecla(cliente, Qt::Key_Enter);
        processa();
        EXPECT_EQ(numeros(), c.listados);
    }
}

} // namespace

namespace {

// Of two customer types of one name, the entry ticked on the print page is the type listed: its
// customers' calls, not the other type's.
TEST_F(ChamadoTecTela, TipoDeClienteMarcadoEntreDoisDeMesmoNome)
{
    sql("INSERT INTO TpCliente (cdCodigo, nmTipo) VALUES (3, 'Contrato Ouro')");
    sql("INSERT INTO Pessoa (cdPessoa, nmPessoa, ser, dsAtivo) VALUES (12, 'Zeca Bar', 'C', 'S')");
    sql("INSERT INTO Cliente (cdPessoa, cdCodigo, dsPublicoPrivado) VALUES (12, 3, 'I')");
    sql("INSERT INTO Endereco (cdPessoa, nmLogradouro, dsBairro) VALUES (12, 'Rua B', 'Centro')");
    for (const auto& [numero, cliente] : {std::pair{1, 10}, std::pair{2, 12}})
        zv::db::executa(db(),
                        QStringLiteral("INSERT INTO Chamado (cdChamado, dtData, hrmarcada, dsTipo, dsStatus, cdPessoa, cdPessoa_1, "
                                       "dsContato) VALUES (:n, :d, '8:00:00', 'C', 'A', :c, 20, 'Ana')"),
                        {{"n", numero}, {"d", zv::db::Relogio::agoraEstacao().date()}, {"c", cliente}});
    auto* t = abreDoMenu<TFrmCdChamados>("Chamados", 823, "VI", "chamados-tipo-homonimo");
    ASSERT_NE(t, nullptr);
    t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCdRelatorio);
    t->RGItems->setItemIndex(4);
    t->RGItemsClick();
    ASSERT_EQ(t->CheckListBox1->count(), 3);
    // The entries of one name follow their codes: the second is type 3.
    t->CheckListBox1->item(2)->setCheckState(Qt::Checked);
    mensagens().responde({false});
    auto* v = previaSemBloquear([t] { clica(t->BtnMdImprimir); }, QStringLiteral("chamados-tipo-homonimo.png"));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->modelo().textosDe(QStringLiteral("QRDBNumero")), QStringList{QStringLiteral("2")});
    v->close();
}

} // namespace
