// The employee screen's layout: the list page's situation choice and the data page. Every field of
// the data page is a direct child of the page (the required-field check and the page's clearing
// visit only those); nested layouts only arrange them.
#include "people/funcionarios/CdFuncionario.h"
#include "frame/forms/CampoColuna.h"
#include "frame/forms/CampoFixo.h"
#include "frame/forms/CampoNumero.h"

#include "people/pessoas/CamposPessoa.h"
#include "people/funcionarios/DataOpcional.h"
#include "frame/forms/GrupoOpcoes.h"
#include "people/parametros/CamposParametros.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/util/FuncoesTexto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

using zv::cadastros::caracteres;
using zv::cadastros::combo;
using zv::cadastros::edit;
using zv::cadastros::editDaColuna;
using zv::cadastros::TGradeCampos;

// Builds the data page in three passes: the fields, their typing rules, then the grid. Creation
// order differs from screen order: the state is created right after the position, yet sits in row
// 5. Qt's default tab order follows creation, so moving a creation line can change the path of the
// Tab key even though nothing moves on screen.
void TFrmCdFuncionarios::montaDados()
{
    using namespace zv::cadastros;
    using C = CampoBloco;
    QWidget* d = TBSheetMdCadastroDados;

    // The block's phone list without a kind, never typed into (the phones are the registry's), as
    // wide as its place; no city list: the city is free text (EdtCidade) and the CEP the
    // employee's own MskCep.
    defineDesenho({.larguras = {{14, {C::Cpf}}, {8, {C::Ramal}}},
                   .telefoneDigitavel = false,
                   .telefoneComTipo = false,
                   .telefoneLargo = true});
    // EdtNome, CbxEstado, EdtIdentidade and EdtRamal are used further down but never assigned
    // here; they come from the shared block, so those uses must stay after the block's fields are
    // created.
    criaCampos(d, {C::Codigo, C::Nome});
    CbxCargo = combo(d, "CbxCargo", QStringLiteral("Cargo do funcionário"));
    criaCampos(d, {C::Estado});
    DtNascimento = new TDataOpcional(QStringLiteral("DtNascimento"), d);
    DtAdmissao = new TDataOpcional(QStringLiteral("DtAdmissao"), d);
    MskDemissao = edit(d, "MskDemissao", 0, QStringLiteral("Data de demissão; em branco enquanto o funcionário trabalha na empresa"));
    // The mask keeps its slashes even with no digit typed, so an untouched box does not read as an
    // empty string. Saving therefore decides "no dismissal" by the absence of digits, not by empty
    // text.
    MskDemissao->setInputMask(QStringLiteral("99/99/9999;_"));
    // Mind the names: EdtSalario holds the retail commission, while the salary itself is in
    // EdtRemuneracao. The labels and the column bindings below follow this, so swapping the two
    // would store a percentage as pay.
    EdtSalario = edit(d, "EdtSalario", 10, QStringLiteral("Comissão (%) sobre as vendas para clientes de varejo"));
    EdtComAtacado = edit(d, "EdtComAtacado", 10, QStringLiteral("Comissão (%) sobre as vendas para clientes de atacado"));
    EdtRemuneracao = edit(d, "EdtRemuneracao", 10);
    EdtDesconto = edit(d, "EdtDesconto", 10, QStringLiteral("Desconto máximo (%) que o funcionário pode conceder"));
    criaCampos(d, {C::Cpf, C::Identidade});
    EdtTrabalho = editDaColuna(d, "EdtTrabalho", "Funcionario", "dsCarTrab");
    criaCampos(d, {C::Naturalidade});
    EdtCivil = editDaColuna(d, "EdtCivil", "Funcionario", "dsEstCivil");
    EdtInss = editDaColuna(d, "EdtInss", "Funcionario", "dsInss");
    EdtIss = editDaColuna(d, "EdtIss", "Funcionario", "dsIss");
    CbxSetor = combo(d, "CbxSetor", QStringLiteral("Setor da empresa em que o funcionário trabalha"));
    criaCampos(d, {C::Endereco, C::Complemento, C::Bairro});
    EdtCidade = editDaColuna(d, "EdtCidade", "Endereco", "dsCidade", {}, 20);
    MskCep = edit(d, "MskCep", 0);
    // The text carries the mask's dot and hyphen, as in "12.345-678"; the update path reduces it
    // to the eight digits "12345678" before storing.
    MskCep->setInputMask(QStringLiteral("99.999-999;_"));
    criaCampos(d, {C::Telefone});
    fixaCampo(EdtRamal);
    EdtPai = editDaColuna(d, "EdtPai", "Funcionario", "nmPai");
    EdtMae = editDaColuna(d, "EdtMae", "Funcionario", "nmMae");
    criaCampos(d, {C::Ativo});
    MemoObs = new QPlainTextEdit(d);
    MemoObs->setObjectName(QStringLiteral("MemoObs"));
    // Tab moves on to the next field instead of putting a tab character into the notes, as it does
    // in the single-line fields.
    MemoObs->setTabChangesFocus(true);
    limitaAColuna(MemoObs, QStringLiteral("Funcionario"), QStringLiteral("obs"));

    // The list's type is spelled out because a line edit and combo boxes have no common type that
    // the compiler could deduce from the braces.
    for (QWidget* w : std::initializer_list<QWidget*>{EdtNome, CbxCargo, CbxEstado})
        MarcaObrigatorio(w);

    // Field rules while typing and on leaving.
    soDigitosAoSair(EdtIdentidade);
    for (QLineEdit* e : {EdtSalario, EdtComAtacado, EdtRemuneracao, EdtDesconto})
        campoValor(e);
    // Each numeric field is tied to the column that receives it. Both commissions belong to
    // Pessoa, the salary and the maximum discount to Funcionario. Taxa marks the three percentages
    // and Valor the one amount of money; note that Funcionario.vlSalario is fed by EdtRemuneracao,
    // not by EdtSalario.
    ligaNumeroAColuna(EdtSalario, TipoNumero::Taxa, QStringLiteral("Pessoa"), QStringLiteral("vlComissao"));
    ligaNumeroAColuna(EdtComAtacado, TipoNumero::Taxa, QStringLiteral("Pessoa"), QStringLiteral("vlComAtacado"));
    ligaNumeroAColuna(EdtRemuneracao, TipoNumero::Valor, QStringLiteral("Funcionario"), QStringLiteral("vlSalario"));
    ligaNumeroAColuna(EdtDesconto, TipoNumero::Taxa, QStringLiteral("Funcionario"), QStringLiteral("vlDesconto"));

    // Fixed widths where the content has a fixed size.
    for (QLineEdit* e : {MskCep, MskDemissao})
        e->setMinimumWidth(caracteres(e, 14));
    for (QLineEdit* e : {EdtSalario, EdtComAtacado, EdtRemuneracao, EdtDesconto})
        e->setMinimumWidth(caracteres(e, 8));
    // Four text lines at the current font; being a minimum, it lets the box grow with the page.
    MemoObs->setMinimumHeight(MemoObs->fontMetrics().height() * 4);

    // Positions are row, column and an optional column span, over seven columns numbered 0 to 6.
    // In row 0 the code takes column 0, the name 1 to 3, the position 4 and 5, and the active mark
    // 6. Each row fills the seven exactly, so widening one field means narrowing a neighbour or
    // two fields will overlap.
    TGradeCampos grade(d);

    poeCampos(grade, {{C::Codigo, 0, 0}, {C::Nome, 0, 1, 3, "Funcionário"}, {C::Ativo, 0, 6}});
    grade.poe("LblCargo", QStringLiteral("Cargo"), CbxCargo, 0, 4, 2);

    grade.poe("LblNascimento", QStringLiteral("Nascimento"), DtNascimento, 1, 0);
    grade.poe("LblAdmissao", QStringLiteral("Admissão"), DtAdmissao, 1, 1);
    grade.poe("LblDemissao", QStringLiteral("Demissão"), MskDemissao, 1, 2);
    grade.poe("LblSalario", QStringLiteral("Com Varejo"), EdtSalario, 1, 3);
    grade.poe("LblComAtacado", QStringLiteral("Com Atacado"), EdtComAtacado, 1, 4);
    grade.poe("LblRemuneracao", QStringLiteral("Salário"), EdtRemuneracao, 1, 5);
    // The label is kept in a member, as is the sector's, because it must be hidden and shown
    // together with its field.
    LblDesconto = grade.poe("LblDesconto", QStringLiteral("Desconto máximo (%)"), EdtDesconto, 1, 6);

    // The shared block's fields fill rows 2, 4 and 5 only in part; the gaps, such as columns 3, 4
    // and 6 of row 2, are taken by the employee's own fields placed below.
    poeCampos(grade, {{C::Cpf, 2, 0}, {C::Identidade, 2, 1, 2}, {C::Naturalidade, 2, 5},
                      {C::Endereco, 4, 0, 3}, {C::Complemento, 4, 3, 2}, {C::Bairro, 4, 5, 2},
                      {C::Estado, 5, 2}, {C::Telefone, 5, 4, 2}, {C::Ramal, 5, 6}});
    grade.poe("LblTrabalho", QStringLiteral("Carteira de Trabalho"), EdtTrabalho, 2, 3, 2);
    grade.poe("LblCivil", QStringLiteral("Estado Civil"), EdtCivil, 2, 6);

    grade.poe("LblInss", QStringLiteral("Inss"), EdtInss, 3, 0, 2);
    grade.poe("LblIss", QStringLiteral("Iss"), EdtIss, 3, 2, 2);
    LblSetor = grade.poe("LblSetor", QStringLiteral("Setor"), CbxSetor, 3, 4, 3);

    grade.poe("LblCidade", QStringLiteral("Cidade"), EdtCidade, 5, 0, 2);
    grade.poe("LblCep", QStringLiteral("CEP"), MskCep, 5, 3);

    grade.poe("LblPai", QStringLiteral("Nome do Pai"), EdtPai, 6, 0, 3);
    grade.poe("LblMae", QStringLiteral("Nome da Mãe"), EdtMae, 6, 3, 4);

    grade.poe("LblObs", QStringLiteral("Observações"), MemoObs, 7, 0, 7);
    fechaGrade(grade, 7, 16);

    // The maximum discount and the sector show only where the installation uses them.
    for (QWidget* w : std::initializer_list<QWidget*>{LblDesconto, EdtDesconto, LblSetor, CbxSetor})
        w->setVisible(false);
}

// Adds the situation choice to the list page, with a small red square beside it whose tooltip
// explains that red means an inactive employee.
void TFrmCdFuncionarios::montaLista()
{
    QWidget* l = TBSheetMdCadastroConsulta;
    // The combo's index is what the list query receives as its filter field, so the captions must
    // be added in that function's order and to an otherwise empty combo.
    CmbConsulta->addItems(zv::cadastros::itensFiltroFuncionarios());
    RGAtvInatv = zv::cadastros::filtroSituacao(l);
    PnlInativo = new QFrame(l);
    PnlInativo->setObjectName(QStringLiteral("PnlInativo"));
    PnlInativo->setToolTip(QStringLiteral("Funcionários inativos"));
    PnlInativo->setFrameShape(QFrame::Box);
    // Without this Qt would not paint the frame's own background and the red set below would not
    // show.
    PnlInativo->setAutoFillBackground(true);
    {
        // palette() gives a copy, so the changed colour takes effect only once it is set back on
        // the frame.
        QPalette p = PnlInativo->palette();
        p.setColor(QPalette::Window, Qt::red);
        PnlInativo->setPalette(p);
    }
    PnlInativo->setFixedSize(18, 18);

    poeFiltrosLista({RGAtvInatv, PnlInativo});
}
