/*
 * Runs the employee screen on top of the shared person screen, supplying what is particular to
 * employees: the filtered list, the position and sector combos, the role's own fields and the
 * checks before a save. The base class drives the chain and calls the hooks here; novosDados
 * creates the employee data, leProprios fills it from the page, verificaPapel and verificaFinal
 * may refuse it, and grava writes it. A change may also ask for another salesman to take over the
 * customers, whose code travels in the same data so that everything is written together. The last
 * listing's statement is kept in m_consulta and reused by the print.
 */
#include "people/funcionarios/CdFuncionario.h"

#include "people/funcionarios/AlteraVendedor.h"
#include "people/funcionarios/DataOpcional.h"
#include "people/funcionarios/RelFuncionario.h"
#include "people/pessoas/CamposPessoa.h"
#include "people/pessoas/LeituraPessoa.h"
#include "people/parametros/CamposParametros.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/session/Permissoes.h"
#include "frame/util/FuncoesTexto.h"
#include "frame/util/Validacao.h"
#include "platform/core/Currency.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

using zv::cadastros::CampoFiltroFuncionario;
using zv::cadastros::TDadosCadastroPessoa;
using zv::cadastros::TDadosFuncionario;
using zv::cadastros::funcionarios::TItemFuncionario;
using zv::cadastros::TRespostaPessoa;
using zv::cadastros::duasCasas;
using zv::cadastros::hojeEstacao;
using zv::cadastros::resposta;
namespace funcionarios = zv::cadastros::funcionarios;

namespace {

// The list columns the grid shows, in this order, with their titles.
struct ColunaVisivel {
    // Column name as the list query returns it; it finds the title to replace in the constructor
    // and picks the grid's columns in ajustaColunasLista, so a renamed query column must be
    // renamed here too.
    const char* campo;
    const char* titulo;
};
const ColunaVisivel colunasVisiveisFuncionario[] = {
    {"Código", "Código"},           {"Funcionario", "Funcionario"}, {"Cargo", "Cargo"},
    {"vlSalario", "Salário"},       {"Endereço", "Endereço"},       {"Complemento", "Complemento"},
    {"Bairro", "Bairro"},           {"Cidade", "Cidade"},           {"CEP", "CEP"},
    {"Estado", "Estado"},           {"vlDesconto", "Desconto máximo (%)"}, {"vlComissao", "Com Varejo"},
    {"vlComAtacado", "Com Atacado"}, {"cdSetor", "Cód. Setor"},     {"dsSetor", "Setor"},
    {"obs", "Observações"},         {"nmCargo", "Cargo"},
};

// The item whose data is the code, -1 when none.
int indiceDoFuncionario(const QComboBox* c, const QVariant& codigo)
{
    // A null code would turn into an empty text and could match an item without data, so it is
    // answered first.
    if (codigo.isNull())
        return -1;
    // Compared as text, so a number 7 from the database matches an item holding "7". With repeated
    // codes the first item wins.
    const QString procurado = codigo.toString();
    for (int i = 0; i < c->count(); ++i)
        if (c->itemData(i).toString() == procurado)
            return i;
    return -1;
}

// Fills a combo with the items' names and their codes as item data, keeping the chosen item when
// it is still there.
void preencheFuncionarios(QComboBox* c, const QList<TItemFuncionario>& itens)
{
    // The choice is taken before clear, which would lose it, and looked up again by code because
    // its position may have changed. If its item is gone the combo ends with nothing chosen.
    // Signals stay blocked throughout, so no handler sees the steps between.
    const QVariant escolhido = c->currentIndex() >= 0 ? c->currentData() : QVariant();
    const QSignalBlocker sem(c);
    c->clear();
    for (const TItemFuncionario& i : itens)
        c->addItem(i.nome, i.codigo);
    c->setCurrentIndex(indiceDoFuncionario(c, escolhido));
}

// A null or unreadable moment gives a null date, which leaves the date picker empty.
QDate dataDoCampo(const QVariant& v)
{
    const QDateTime m = zv::db::momentoDe(v);
    return m.isValid() ? m.date() : QDate();
}

// The value format rule of the value fields: two decimals, an empty text reads 0.
QString valorFormatado(const QString& texto) { return duasCasas(zv::cadastros::numeroDe(texto)); }

} // namespace

TFrmCdFuncionarios::TFrmCdFuncionarios(QWidget* parent)
    : TFrmCdPessoa(parent)
{
    setObjectName(QStringLiteral("FrmCdFuncionarios"));
    setWindowTitle(QStringLiteral("Cadastro de Funcionários"));
    defineExclusao(QStringLiteral("Confirma a exclusão deste funcionário?"),
                   QStringLiteral("Você não pode excluir este funcionário!"));
    // Read once here; FormCreate uses it to show or hide the discount and sector, and leProprios
    // passes it on to the save.
    m_descontoSetor = zv::cadastros::instalacaoListada(QStringLiteral("FuncionarioDescontoSetor"));
    montaDados();
    montaLista();

    ligaLista(QStringLiteral("13"), false);
    QStringList titulos = zv::cadastros::colunasFuncionarios();
    // Each title is replaced at its column's own position in the query, so vlSalario shows as
    // "Salário". Columns that are not in the table keep their names, and table entries missing
    // from the query are skipped.
    for (const ColunaVisivel& c : colunasVisiveisFuncionario) {
        const int i = titulos.indexOf(QString::fromUtf8(c.campo));
        if (i >= 0)
            titulos[i] = QString::fromUtf8(c.titulo);
    }
    defineTitulos(titulos);
    DBGrid1->horizontalHeader()->setStretchLastSection(false);

    // The employee's page has no phone of its own: the phones are the phone registry's.
    m_telefoneNaInclusao = false;
    defineFicha(funcionarios::ficha());

    const auto guardado = [this](auto f) { return zv::guardado(this, f); };
    connect(RGAtvInatv, &TGrupoOpcoes::clicado, this, guardado([this] { RGAtvInatvClick(); }));
    HabilitaCampos(false);
}

QSize TFrmCdFuncionarios::sizeHint() const { return {1020, 640}; }

void TFrmCdFuncionarios::FormCreate()
{
    TFrmCdPessoa::FormCreate();
    // The enum value is used directly as the index, so the order of the combo's items must follow
    // CampoFiltroFuncionario.
    CmbConsulta->setCurrentIndex(int(CampoFiltroFuncionario::Nome));
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
    preencheUfs();
    preencheCargosSetores();
    // A state, position or sector registered in another window shows when the user comes back.
    registraListaAuxiliar(CbxEstado, [this] { preencheUfs(); });
    // Position and sector share one refill, so coming back after registering either reads both
    // lists again; the current choices survive it.
    registraListaAuxiliar(CbxCargo, [this] { preencheCargosSetores(); });
    registraListaAuxiliar(CbxSetor, [this] { preencheCargosSetores(); });
    // The maximum discount and the sector, for the installations listed in the setting.
    for (QWidget* w : std::initializer_list<QWidget*>{LblDesconto, EdtDesconto, LblSetor, CbxSetor})
        w->setVisible(m_descontoSetor);
    // Works only after preencheCargosSetores has filled the combo. It informs without closing the
    // screen.
    if (CbxCargo->count() == 0)
        zv::mensagens().informa(QStringLiteral("Para cadastrar os funcionários você deverá cadastrar primeiro pelo menos um Cargo!"
                                               "\r \rAcesse o menu de cadastro e selecione a opção Parametros e em seguida "
                                               "Cargos dos Funcionários"));
    listaTudo();
}

void TFrmCdFuncionarios::Help1Click()
{
    TFrmCdPessoa::Help1Click();
    AbreAjuda(5);
}

// --- Lists ---

void TFrmCdFuncionarios::preencheUfs()
{
    // The state's abbreviation serves as both name and code, so the shared fill routine can keep
    // the chosen state.
    QList<TItemFuncionario> ufs;
    for (const QString& uf : zv::cadastros::leitura::estados(db()))
        ufs.append({uf, uf});
    preencheFuncionarios(CbxEstado, ufs);
}

void TFrmCdFuncionarios::preencheCargosSetores()
{
    preencheFuncionarios(CbxCargo, funcionarios::cargos(db()));
    preencheFuncionarios(CbxSetor, funcionarios::setores(db()));
}

// --- The list page ---

void TFrmCdFuncionarios::MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto)
{
    cdAlteraVend.clear();
    zv::cadastros::FiltroFuncionarios f;
    f.campo = campoFiltro;
    f.texto = texto;
    // With no option marked the index is -1, which becomes 0, the first option.
    f.situacao = std::max(0, RGAtvInatv->ItemIndex());
    // Kept as a member, beyond this call, because BtnMdImprimirClick prints from the same
    // statement and values.
    m_consulta = zv::cadastros::consultaFuncionarios(f);
    m_consulta.preparaEm(consulta);
}

void TFrmCdFuncionarios::ajustaColunasLista()
{
    QStringList colunas;
    for (const ColunaVisivel& v : colunasVisiveisFuncionario)
        colunas << QString::fromUtf8(v.campo);
    // Taken from the executed query's record, so it has to run once the list has its columns.
    zv::cadastros::mostraColunasLista(DBGrid1, ADOQryConsulta->record(), colunas);
}

void TFrmCdFuncionarios::RGAtvInatvClick() { AtualizaConsulta(); }

void TFrmCdFuncionarios::DBGrid1DrawColumnCell(QStyleOptionViewItem& opcao, const QModelIndex& indice)
{
    // The base drawing rules go first, so the colour and text set below prevail over them.
    TFrmCdPessoa::DBGrid1DrawColumnCell(opcao, indice);
    const QSqlRecord r = ADOQryConsulta->record(indice.row());
    // Inactive employees in red.
    if (r.value(QStringLiteral("dsAtivo")).toString() == QLatin1String("N"))
        opcao.palette.setColor(QPalette::Text, Qt::red);
    // The salary as money, the same on both engines.
    if (r.fieldName(indice.column()).compare(QStringLiteral("vlSalario"), Qt::CaseInsensitive) == 0) {
        // A null salary stays blank instead of showing as zero. Only the painted text changes; the
        // model keeps its value. The field name is matched without regard to case, so a driver
        // that returns it in another case still gets the format.
        const QVariant v = indice.data();
        opcao.text = v.isNull() ? QString() : zv::Currency::deVariant(v).formata(2);
        opcao.displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }
}

void TFrmCdFuncionarios::TBSheetMdCadastroConsultaEnter()
{
    TFrmCdPessoa::TBSheetMdCadastroConsultaEnter();
    edtConsulta->setFocus();
}

void TFrmCdFuncionarios::PgCtrolMdCadastroChange()
{
    // While editing, what is being typed stays: the list is read again without leaving the edit.
    if (releListaEmEdicao()) {
        // The old search text is selected so that typing replaces it at once. Returning here also
        // skips the base handler, which would go through the normal page change during an edit.
        edtConsulta->selectAll();
        edtConsulta->setFocus();
        return;
    }
    TFrmCdPessoa::PgCtrolMdCadastroChange();
}

// --- The data page ---

QString TFrmCdFuncionarios::especieCarregada() const { return QStringLiteral("F"); }

void TFrmCdFuncionarios::carregaProprios()
{
    // Fields that belong to the employee come from the current list row, except the birth date,
    // which comes from the natural person's row loaded by the base class.
    const QSqlRecord r = registroAtual();
    const auto t = [&r](const char* campo) { return r.value(QString::fromUtf8(campo)).toString(); };

    CbxEstado->setCurrentIndex(IndiceItemLista(CbxEstado, t("Estado")));
    // A position or sector that is null or no longer in its list leaves the combo without a
    // choice.
    CbxCargo->setCurrentIndex(indiceDoFuncionario(CbxCargo, r.value(QStringLiteral("cdCargo"))));
    CbxSetor->setCurrentIndex(indiceDoFuncionario(CbxSetor, r.value(QStringLiteral("cdSetor"))));

    DtAdmissao->defineData(dataDoCampo(r.value(QStringLiteral("dtAdmissao"))));
    // The dismissal date is shown in a text box, so it is formatted here; an absent date gives an
    // empty text.
    const QDate demissao = dataDoCampo(r.value(QStringLiteral("dtDemissao")));
    MskDemissao->setText(demissao.isValid() ? demissao.toString(QStringLiteral("dd/MM/yyyy")) : QString());

    // A null rate converts to 0 and shows as "0,00".
    const auto percentual = [&r](const char* campo) { return duasCasas(r.value(QString::fromLatin1(campo)).toDouble()); };
    // Mind the names: EdtSalario holds the retail commission, while the salary is in
    // EdtRemuneracao. leProprios uses the same pairing, and the two must change together.
    EdtSalario->setText(percentual("vlComissao"));
    EdtComAtacado->setText(percentual("vlComAtacado"));
    EdtDesconto->setText(percentual("vlDesconto"));
    EdtRemuneracao->setText(zv::Currency::deVariant(r.value(QStringLiteral("vlSalario"))).formata(2));
    EdtTrabalho->setText(t("dsCarTrab"));
    EdtInss->setText(t("dsInss"));
    EdtIss->setText(t("dsIss"));
    EdtPai->setText(t("nmPai"));
    EdtMae->setText(t("nmMae"));
    EdtCivil->setText(t("dsEstCivil"));
    MemoObs->setPlainText(t("obs"));
    // The natural row read with the table's fields: none leaves the picker empty.
    DtNascimento->defineData(QDate::fromString(linhasCarregadas().fisica.dtNascimento, QStringLiteral("dd/MM/yyyy")));

    // A salesman chosen for the employee shown before must not carry over to this one.
    cdAlteraVend.clear();
}

// The base clears the shared fields; the two date pickers are emptied here.
void TFrmCdFuncionarios::LimpaCampos()
{
    TFrmCdPessoa::LimpaCampos();
    DtNascimento->defineData({});
    DtAdmissao->defineData({});
}

void TFrmCdFuncionarios::NovoRegistro()
{
    // Active (locked) and the proposed code; the phones stay with the phone registry.
    novaPessoa(-1);
    // Clears what the previously shown employee may have left in the phone boxes.
    CbxTelefone->clear();
    EdtRamal->clear();
    preencheUfs();
    preencheCargosSetores();
    // The refills above keep the previous choice when it still exists, so a new record needs the
    // combos emptied afterwards.
    for (QComboBox* c : {CbxEstado, CbxCargo, CbxSetor})
        c->setCurrentIndex(-1);
    // Admission and birth dates start at the workstation's date, as on the other people's pages;
    // a birth date emptied by the user is saved as none.
    DtAdmissao->defineData(hojeEstacao());
    DtNascimento->defineData(hojeEstacao());
    for (QLineEdit* e : {EdtSalario, EdtComAtacado, EdtRemuneracao, EdtDesconto})
        e->setText(QStringLiteral("0,00"));
    EdtNome->setFocus();
}

// The base decides whether the edit may start; unless it leaves the screen in the Alterar state,
// nothing here runs and the fields stay as they were.
void TFrmCdFuncionarios::BtnMdAlterarClick()
{
    TFrmCdPessoa::BtnMdAlterarClick();
    if (Status != Alterar)
        return;
    // The lists read again; the shown state, position and sector stay chosen.
    const QString uf = CbxEstado->currentText().left(2);
    // The state was read from the combo before this refill and is selected again by its first two
    // letters. Position and sector need no such step, as their fill keeps the choice by code.
    preencheUfs();
    CbxEstado->setCurrentIndex(IndiceItemLista(CbxEstado, uf));
    preencheCargosSetores();
    EdtNome->setFocus();
}

// --- Save, delete and print ---

std::unique_ptr<TDadosCadastroPessoa> TFrmCdFuncionarios::novosDados() const
{
    // The static casts to TDadosFuncionario in the hooks below depend on this being the concrete
    // type; returning another one would make them invalid.
    return std::make_unique<TDadosFuncionario>();
}

zv::cadastros::TEnderecoPessoa TFrmCdFuncionarios::enderecoDaPagina() const
{
    zv::cadastros::TEnderecoPessoa e;
    e.nmLogradouro = EdtEndereco->text();
    e.dsComplemento = EdtComplemento->text();
    // Only the digits are kept, so the postal code's punctuation stays out of the saved value:
    // "12345-678" becomes "12345678".
    e.dsCep = SoDigitos(MskCep->text());
    e.dsBairro = EdtBairro->text();
    e.dsCidade = EdtCidade->text();
    e.dsUf = CbxEstado->currentText();
    return e;
}

// Copies the page into the data without judging it; values stay as typed text where the data holds
// text, and refusals are left to verificaPapel and the save.
void TFrmCdFuncionarios::leProprios(TDadosCadastroPessoa& dados) const
{
    auto& d = static_cast<TDadosFuncionario&>(dados);
    d.pessoa.Existir = QStringLiteral("F");
    // The birth date travels as dd/MM/yyyy text, the format carregaProprios reads back; an empty
    // picker gives an empty text.
    const QDate nascimento = DtNascimento->data();
    d.fisica.dtNascimento = nascimento.isValid() ? nascimento.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    // With no position chosen the code is 0 and the name is empty. The name matters as well, since
    // verificaVendedor decides by it whether the employee is a salesman.
    d.cdCargo = CbxCargo->currentData().toInt();
    d.cargo = CbxCargo->currentText();
    // The sector is assigned only when one is chosen; otherwise the field keeps its initial state,
    // so that no sector is not mistaken for code 0.
    if (CbxSetor->currentIndex() >= 0)
        d.cdSetor = CbxSetor->currentData().toInt();
    d.admissao = DtAdmissao->data();
    d.demissao = MskDemissao->text();
    // The commission is read from EdtSalario and the salary from EdtRemuneracao, mirroring
    // carregaProprios.
    d.pessoa.vlComissao = EdtSalario->text();
    d.comissaoAtacado = EdtComAtacado->text();
    d.salario = EdtRemuneracao->text();
    d.desconto = EdtDesconto->text();
    d.comDesconto = m_descontoSetor;
    d.carteiraTrabalho = EdtTrabalho->text();
    d.inss = EdtInss->text();
    d.iss = EdtIss->text();
    d.pai = EdtPai->text();
    d.mae = EdtMae->text();
    d.estadoCivil = EdtCivil->text();
    d.obs = MemoObs->toPlainText();
}

TRespostaPessoa TFrmCdFuncionarios::verificaPapel(TDadosCadastroPessoa& dados)
{
    auto& d = static_cast<TDadosFuncionario&>(dados);
    // An empty CPF is accepted; only a typed one has its check digits tested.
    if (!d.fisica.dsCpf.isEmpty() && !ValidaCPF(d.fisica.dsCpf))
        // The typed number stays, selected, to be corrected or retyped.
        return resposta(TRespostaPessoa::Tipo::Recusa, QStringLiteral("CPF invalido redigite ou deixe em branco!"),
                        QStringLiteral("MskCpf"), true);
    // An empty rate shows and reads 0.
    for (QLineEdit* e : {EdtSalario, EdtComAtacado, EdtDesconto})
        if (e->text().trimmed().isEmpty())
            e->setText(valorFormatado(e->text()));
    // The data was filled before the empty boxes were completed, so the rates are read again: a
    // box left blank now goes on as "0,00" instead of an empty text.
    d.pessoa.vlComissao = EdtSalario->text();
    d.comissaoAtacado = EdtComAtacado->text();
    d.desconto = EdtDesconto->text();
    return {};
}

TRespostaPessoa TFrmCdFuncionarios::verificaFinal(TDadosCadastroPessoa& dados)
{
    auto& d = static_cast<TDadosFuncionario&>(dados);
    // The order matters: for a new employee the first test is enough, so the questions in
    // verificaVendedor are not asked.
    if (d.novo || verificaVendedor(d))
        return {};
    // Declined: the questions said it all.
    return resposta(TRespostaPessoa::Tipo::Recusa, QString());
}

// Decides whether a change may go on, asking only what applies. An active salesman passes at once,
// and an inactive employee needs a Yes to the first question. If customers still name him, a
// second question and the dialog follow. For example, a salesman with 12 customers moved to
// another position gets the question with 12, and choosing code 45 in the dialog puts 45 in
// novoVendedor. A No or a cancelled dialog stops the whole save, not just the transfer.
bool TFrmCdFuncionarios::verificaVendedor(TDadosFuncionario& d)
{
    // Cleared first, so that a choice from an earlier, interrupted attempt is not written by this
    // one.
    d.novoVendedor.reset();
    d.nomeNovoVendedor.clear();
    cdAlteraVend.clear();
    if (d.pessoa.ativo && funcionarios::ehCargoVendedor(d.cargo))
        return true;
    // Depends on the active flag alone, so an inactive employee who was never a salesman is asked
    // too.
    if (!d.pessoa.ativo && !zv::mensagens().pergunta(funcionarios::perguntaInativo()))
        return false;
    // Counted whatever the new position is, because the customers may date from when he was a
    // salesman. With none there is nothing to move and the save goes on.
    const int clientes = funcionarios::clientesDoVendedor(d.cdPessoa);
    if (clientes == 0)
        return true;
    if (!zv::mensagens().pergunta(funcionarios::perguntaSubstituicao(clientes, EdtNome->text())))
        return false;
    // Lives on the stack until the method returns, so its code and combo can still be read after
    // exec has closed the window.
    TfrmAlteraVendedor dialogo(this, EdtNome->text(), EdtCodigo->text());
    dialogo.lblInf->setText(QStringLiteral("Quantidade de clientes afetados com esta mudança: %1").arg(clientes));
    dialogo.exec();
    cdAlteraVend = dialogo.cdAlteraVend();
    // Cancelling leaves the code empty, which refuses the change: customers are not left with
    // someone who is no longer an active salesman.
    if (cdAlteraVend.isEmpty())
        return false;
    // The customers move inside the change's own transaction.
    d.novoVendedor = cdAlteraVend.toInt();
    d.nomeNovoVendedor = dialogo.CbxVendedor->currentText();
    return true;
}

TRespostaPessoa TFrmCdFuncionarios::grava(TDadosCadastroPessoa& dados)
{
    auto& d = static_cast<TDadosFuncionario&>(dados);
    // Creation and change are told apart by the data's own flag, the same one verificaFinal tests.
    return d.novo ? funcionarios::inclui(d) : funcionarios::altera(d);
}

TRespostaPessoa TFrmCdFuncionarios::excluiPapel(int codigo) { return funcionarios::exclui(codigo); }

void TFrmCdFuncionarios::aposExclusao(bool ok)
{
    Q_UNUSED(ok);
    EdtNome->setFocus();
    // The list is read again before going to the first row, so the move lands on the refreshed
    // list.
    AtualizaConsulta();
    BtnMdPrimeiroClick();
}

// A failed deletion shows only the fixed message set in the constructor, without the reason. For
// saves, the screen's state tells a creation from a change.
void TFrmCdFuncionarios::MostraFalha(bool exclusao, const std::exception& erro)
{
    // The reason follows the message of a failed save.
    if (exclusao)
        zv::mensagens().erro(falhaExclusao());
    else if (Status == Novo)
        zv::mensagens().erro(QStringLiteral("Não foi possivel salvar os dados! ") + zv::mensagemDe(erro));
    else
        zv::mensagens().erro(QStringLiteral("Não foi possivel alterar os dados! ") + zv::mensagemDe(erro));
}

void TFrmCdFuncionarios::BtnMdImprimirClick()
{
    // Without the print right the method ends here, before the report is built.
    if (VerificaPermissao(QStringLiteral("13"), QStringLiteral("I")) == QLatin1String("N"))
        return;
    // Prints the list as last read, with its filter and situation, even if the search boxes have
    // been altered since. The report exists only for the duration of the preview.
    TFrmRelFuncionario rel(m_consulta);
    rel.Preview();
}

// Gives the base class the employee as the save writes it. The cast relies on the data having come
// from novosDados.
zv::cadastros::TCopiaPessoa TFrmCdFuncionarios::copiaGravada(const zv::cadastros::TDadosCadastroPessoa& d) const
{
    return zv::cadastros::funcionarios::copia(static_cast<const zv::cadastros::TDadosFuncionario&>(d));
}

#include "moc_CdFuncionario.cpp"
