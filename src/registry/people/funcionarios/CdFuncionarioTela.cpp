// The employee screen's layout: the list page's situation choice and the data page. Every field of
// the data page is a direct child of the page (the required-field check and the page's clearing
// visit only those); nested layouts only arrange them.
#include "people/funcionarios/CdFuncionario.h"
#include "frame/forms/CampoFixo.h"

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

using zv::cadastros::botaoFerramenta;
using zv::cadastros::caracteres;
using zv::cadastros::combo;
using zv::cadastros::edit;
using zv::cadastros::TGradeCampos;

void TFrmCdFuncionarios::montaDados()
{
    using namespace zv::cadastros;
    QWidget* d = TBSheetMdCadastroDados;

    EdtCodigo = edit(d, "EdtCodigo", 0);
    fixaCampo(EdtCodigo);
    EdtNome = edit(d, "EdtNome", 35);
    CbxCargo = combo(d, "CbxCargo", QStringLiteral("Cargo do funcionário"));
    CbxEstado = combo(d, "CbxEstado");
    DtNascimento = new TDataOpcional(QStringLiteral("DtNascimento"), d);
    DtAdmissao = new TDataOpcional(QStringLiteral("DtAdmissao"), d);
    MskDemissao = edit(d, "MskDemissao", 0, QStringLiteral("Data de demissão; em branco enquanto o funcionário trabalha na empresa"));
    MskDemissao->setInputMask(QStringLiteral("99/99/9999;_"));
    EdtSalario = edit(d, "EdtSalario", 10, QStringLiteral("Comissão (%) sobre as vendas para clientes de varejo"));
    EdtComAtacado = edit(d, "EdtComAtacado", 10, QStringLiteral("Comissão (%) sobre as vendas para clientes de atacado"));
    EdtRemuneracao = edit(d, "EdtRemuneracao", 10);
    EdtDesconto = edit(d, "EdtDesconto", 10, QStringLiteral("Desconto máximo (%) que o funcionário pode conceder"));
    MskCpf = edit(d, "MskCpf", 0);
    MskCpf->setInputMask(QStringLiteral("999.999.999-99;_"));
    EdtIdentidade = edit(d, "EdtIdentidade", 20);
    EdtTrabalho = edit(d, "EdtTrabalho", 20);
    EdtNaturalidade = edit(d, "EdtNaturalidade", 20);
    EdtCivil = edit(d, "EdtCivil", 10);
    EdtInss = edit(d, "EdtInss", 30);
    EdtIss = edit(d, "EdtIss", 30);
    CbxSetor = combo(d, "CbxSetor", QStringLiteral("Setor da empresa em que o funcionário trabalha"));
    EdtEndereco = edit(d, "EdtEndereco", 40);
    EdtComplemento = edit(d, "EdtComplemento", 20);
    EdtBairro = edit(d, "EdtBairro", 20);
    EdtCidade = edit(d, "EdtCidade", 20);
    MskCep = edit(d, "MskCep", 0);
    MskCep->setInputMask(QStringLiteral("99.999-999;_"));
    CbxTelefone = combo(d, "CbxTelefone");
    EdtRamal = edit(d, "EdtRamal", 4);
    fixaCampo(EdtRamal);
    SBtnTelefone = botaoFerramenta(d, "SBtnTelefone", QStringLiteral("Cadastro de Telefones"));
    SBtnTelefone->setText(QStringLiteral("..."));
    EdtPai = edit(d, "EdtPai", 35);
    EdtMae = edit(d, "EdtMae", 35);
    CkbAtivosD = new QCheckBox(QStringLiteral("Ativo"), d);
    CkbAtivosD->setObjectName(QStringLiteral("CkbAtivosD"));
    MemoObs = new QPlainTextEdit(d);
    MemoObs->setObjectName(QStringLiteral("MemoObs"));
    MemoObs->setTabChangesFocus(true);

    for (QWidget* w : std::initializer_list<QWidget*>{EdtNome, CbxCargo, CbxEstado})
        MarcaObrigatorio(w);

    // Field rules while typing and on leaving.
    aparaAoSair(EdtNome);
    soDigitosAoSair(EdtIdentidade);
    for (QLineEdit* e : {EdtSalario, EdtComAtacado, EdtRemuneracao, EdtDesconto})
        campoValor(e);

    // Fixed widths where the content has a fixed size.
    EdtCodigo->setMaximumWidth(caracteres(EdtCodigo, 8));
    for (QLineEdit* e : {MskCpf, MskCep, MskDemissao})
        e->setMinimumWidth(caracteres(e, 14));
    for (QLineEdit* e : {EdtSalario, EdtComAtacado, EdtRemuneracao, EdtDesconto, EdtRamal})
        e->setMinimumWidth(caracteres(e, 8));
    CbxTelefone->setMinimumWidth(caracteres(CbxTelefone, 16));
    MemoObs->setMinimumHeight(MemoObs->fontMetrics().height() * 4);

    TGradeCampos grade(d);
    QGridLayout* g = grade.grade();

    grade.poe("LblCodigo", QStringLiteral("Código"), EdtCodigo, 0, 0);
    grade.poe("LblNome", QStringLiteral("Funcionário"), EdtNome, 0, 1, 3);
    grade.poe("LblCargo", QStringLiteral("Cargo"), CbxCargo, 0, 4, 2);
    g->addWidget(CkbAtivosD, 1, 6);

    grade.poe("LblNascimento", QStringLiteral("Nascimento"), DtNascimento, 1, 0);
    grade.poe("LblAdmissao", QStringLiteral("Admissão"), DtAdmissao, 1, 1);
    grade.poe("LblDemissao", QStringLiteral("Demissão"), MskDemissao, 1, 2);
    grade.poe("LblSalario", QStringLiteral("Com Varejo"), EdtSalario, 1, 3);
    grade.poe("LblComAtacado", QStringLiteral("Com Atacado"), EdtComAtacado, 1, 4);
    grade.poe("LblRemuneracao", QStringLiteral("Salário"), EdtRemuneracao, 1, 5);
    LblDesconto = grade.poe("LblDesconto", QStringLiteral("Desconto máximo (%)"), EdtDesconto, 1, 6);

    grade.poe("LblCpf", QStringLiteral("CPF"), MskCpf, 2, 0);
    grade.poe("LblIdentidade", QStringLiteral("Carteira de Identidade"), EdtIdentidade, 2, 1, 2);
    grade.poe("LblTrabalho", QStringLiteral("Carteira de Trabalho"), EdtTrabalho, 2, 3, 2);
    grade.poe("LblNaturalidade", QStringLiteral("Naturalidade"), EdtNaturalidade, 2, 5);
    grade.poe("LblCivil", QStringLiteral("Estado Civil"), EdtCivil, 2, 6);

    grade.poe("LblInss", QStringLiteral("Inss"), EdtInss, 3, 0, 2);
    grade.poe("LblIss", QStringLiteral("Iss"), EdtIss, 3, 2, 2);
    LblSetor = grade.poe("LblSetor", QStringLiteral("Setor"), CbxSetor, 3, 4, 3);

    grade.poe("LblEndereco", QStringLiteral("Endereço"), EdtEndereco, 4, 0, 3);
    grade.poe("LblComplemento", QStringLiteral("Complemento do Endereço"), EdtComplemento, 4, 3, 2);
    grade.poe("LblBairro", QStringLiteral("Bairro"), EdtBairro, 4, 5, 2);

    grade.poe("LblCidade", QStringLiteral("Cidade"), EdtCidade, 5, 0, 2);
    grade.poe("LblEstado", QStringLiteral("Estado"), CbxEstado, 5, 2);
    grade.poe("LblCep", QStringLiteral("CEP"), MskCep, 5, 3);
    auto* telefones = new QHBoxLayout;
    telefones->setSpacing(4);
    telefones->addWidget(CbxTelefone, 1);
    telefones->addWidget(SBtnTelefone);
    grade.poe("LblTelefone", QStringLiteral("Telefones"), CbxTelefone, 5, 4, 2, telefones);
    grade.poe("LblRamal", QStringLiteral("Ramal"), EdtRamal, 5, 6);

    grade.poe("LblPai", QStringLiteral("Nome do Pai"), EdtPai, 6, 0, 3);
    grade.poe("LblMae", QStringLiteral("Nome da Mãe"), EdtMae, 6, 3, 4);

    grade.poe("LblObs", QStringLiteral("Observações"), MemoObs, 7, 0, 7);
    g->setRowStretch(16, 1);
    for (int c = 0; c < 7; ++c)
        g->setColumnStretch(c, 1);

    // The maximum discount and the sector show only where the installation uses them.
    for (QWidget* w : std::initializer_list<QWidget*>{LblDesconto, EdtDesconto, LblSetor, CbxSetor})
        w->setVisible(false);
}

void TFrmCdFuncionarios::montaLista()
{
    QWidget* l = TBSheetMdCadastroConsulta;
    CmbConsulta->addItems(zv::cadastros::itensFiltroFuncionarios());
    RGAtvInatv = new TGrupoOpcoes(QStringLiteral("RGAtvInatv"), QStringLiteral("Situação"),
                                  {QStringLiteral("Todos"), QStringLiteral("Ativos"), QStringLiteral("Inativos")}, l);
    RGAtvInatv->setItemIndex(0);
    PnlInativo = new QFrame(l);
    PnlInativo->setObjectName(QStringLiteral("PnlInativo"));
    PnlInativo->setToolTip(QStringLiteral("Funcionários inativos"));
    PnlInativo->setFrameShape(QFrame::Box);
    PnlInativo->setAutoFillBackground(true);
    {
        QPalette p = PnlInativo->palette();
        p.setColor(QPalette::Window, Qt::red);
        PnlInativo->setPalette(p);
    }
    PnlInativo->setFixedSize(18, 18);

    auto* extras = new QHBoxLayout;
    extras->addWidget(RGAtvInatv);
    extras->addWidget(PnlInativo);
    extras->addStretch(1);
    if (auto* pagina = qobject_cast<QVBoxLayout*>(l->layout()))
        pagina->insertLayout(1, extras);
}
