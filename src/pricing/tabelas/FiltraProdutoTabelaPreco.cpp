#include "pricing/tabelas/FiltraProdutoTabelaPreco.h"

#include "domain/loja/DAOLojaConsultas.h"
#include "frame/forms/FiltroRelatorio.h"
#include "frame/forms/PecasTela.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace zv::precos {
namespace {

int codigoDe(const QComboBox* c) { return TListaCodigos::de(c)->codigoOu(-1); }

// Typed in upper case, the entries that hold the text dropping down; a text that names no entry is
// refused on confirming (the group's box alone turns it into "<<TODOS>>" when left for another box).
QComboBox* combo(QWidget* pai, const char* nome)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setEditable(true);
    c->setMinimumWidth(300);
    (new TListaCodigos(c, TListaCodigos::Forma::NomeCodigo))->digitacaoMaiuscula(false);
    return c;
}

// Fills a list with the records' names in capitals and their codes, "<<TODOS>>" last and chosen.
template <class Lista>
void preenche(QComboBox* c, const Lista& lista)
{
    TListaCodigos::Itens itens;
    for (const auto& r : lista)
        itens.append({r.nome.toUpper(), r.codigo});
    TListaCodigos::de(c)->preenche(itens, TListaCodigos::OfereceTodos::Escolhido);
}

} // namespace

TfrmFiltraProdutoTabelaPreco::TfrmFiltraProdutoTabelaPreco(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmFiltraProdutoTabelaPreco"));
    setWindowTitle(QStringLiteral("Importar Produtos"));
    auto* raiz = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    cbxFornecedor = combo(this, "cbxFornecedor");
    cbxGrupo = combo(this, "cbxGrupo");
    cbxSubGrupo = combo(this, "cbxSubGrupo");
    cbxFabricante = combo(this, "cbxFabricante");
    f->addRow(QStringLiteral("Fornecedor"), cbxFornecedor);
    f->addRow(QStringLiteral("Grupo"), cbxGrupo);
    f->addRow(QStringLiteral("SubGrupo"), cbxSubGrupo);
    f->addRow(QStringLiteral("Fabricante"), cbxFabricante);
    raiz->addLayout(f);
    auto* confirmar = BotaoTela(this, "btnConfirmar", QStringLiteral("Confirmar"));
    auto* cancelar = BotaoTela(this, "btnCancelar", QStringLiteral("Cancelar"));
    raiz->addLayout(LinhaBotoes({confirmar, cancelar}));

    preenche(cbxFornecedor, TDAOLojaConsultas::getFornecedores(true, false));
    preenche(cbxGrupo, TDAOLojaConsultas::getGrupos());
    preenche(cbxFabricante, TDAOLojaConsultas::getFabricantes(true));
    CarregaSubGrupos();

    connect(cbxGrupo, &QComboBox::activated, this, zv::guardado(this, [this] { CarregaSubGrupos(); }));
    // Leaving the group's box reloads the subgroups of the group it names; left for "Confirmar", a
    // name of no group stays for the confirmation to refuse, never imported as every group.
    TListaCodigos::de(cbxGrupo)->normalizaAoSair();
    TListaCodigos::de(cbxGrupo)->retemSaidaPara({confirmar});
    connect(TListaCodigos::de(cbxGrupo), &TListaCodigos::saiu, this, zv::guardado(this, [this] { CarregaSubGrupos(); }));
    connect(confirmar, &QPushButton::clicked, this, [this] { Confirmar(); });
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmFiltraProdutoTabelaPreco::CarregaSubGrupos()
{
    if (codigoDe(cbxGrupo) < 0)
        TListaCodigos::de(cbxGrupo)->escolheTodos();
    preenche(cbxSubGrupo, TDAOLojaConsultas::getSubgrupos(codigoDe(cbxGrupo)));
}

void TfrmFiltraProdutoTabelaPreco::Confirmar()
{
    // A typed text that names no entry would filter nothing and import every product: refused.
    const std::pair<QComboBox*, const char*> filtros[] = {
        {cbxFornecedor, "o fornecedor"}, {cbxGrupo, "o grupo"}, {cbxSubGrupo, "o subgrupo"}, {cbxFabricante, "o fabricante"}};
    for (const auto& [combo, nome] : filtros)
        if (!TListaCodigos::de(combo)->valida()) {
            zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso,
                                   QStringLiteral("Escolha %1 na lista ou <<TODOS>>.").arg(QString::fromLatin1(nome)));
            combo->setFocus();
            return;
        }
    codigoFornecedor = TListaCodigos::de(cbxFornecedor)->codigoOu(-1);
    codigoGrupo = TListaCodigos::de(cbxGrupo)->codigoOu(-1);
    codigoSubGrupo = TListaCodigos::de(cbxSubGrupo)->codigoOu(-1);
    codigoFabricante = TListaCodigos::de(cbxFabricante)->codigoOu(-1);
    accept();
}

} // namespace zv::precos

#include "moc_FiltraProdutoTabelaPreco.cpp"
