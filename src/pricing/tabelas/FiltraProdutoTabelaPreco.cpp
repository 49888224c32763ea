#include "pricing/tabelas/FiltraProdutoTabelaPreco.h"

#include "domain/loja/DAOLojaConsultas.h"
#include "frame/forms/PecasTela.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/ui/Guarda.h"

#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace zv::precos {
namespace {

int codigoDe(const QComboBox* c)
{
    bool ok = false;
    const int v = PegaCampo(c->currentText(), QStringLiteral("|"), 2).trimmed().toInt(&ok);
    return ok && c->currentText().contains(QLatin1Char('|')) ? v : -1;
}

QComboBox* combo(QWidget* pai, const char* nome)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setEditable(true);
    c->setMinimumWidth(300);
    return c;
}

void encerra(QComboBox* c)
{
    c->addItem(QStringLiteral("<<TODOS>>"));
    c->setCurrentIndex(c->count() - 1);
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

    for (const TDadosFornecedor& d : TDAOLojaConsultas::getFornecedores(true, false))
        cbxFornecedor->addItem(d.nome.toUpper() + QStringLiteral(" | ") + QString::number(d.codigo));
    encerra(cbxFornecedor);
    for (const TCodigoNome& g : TDAOLojaConsultas::getGrupos())
        cbxGrupo->addItem(g.nome.toUpper() + QStringLiteral(" | ") + QString::number(g.codigo));
    encerra(cbxGrupo);
    for (const TCodigoNome& m : TDAOLojaConsultas::getFabricantes(true))
        cbxFabricante->addItem(m.nome.toUpper() + QStringLiteral(" | ") + QString::number(m.codigo));
    encerra(cbxFabricante);
    CarregaSubGrupos();

    connect(cbxGrupo, &QComboBox::activated, this, zv::guardado(this, [this] { CarregaSubGrupos(); }));
    connect(confirmar, &QPushButton::clicked, this, [this] { Confirmar(); });
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmFiltraProdutoTabelaPreco::CarregaSubGrupos()
{
    if (codigoDe(cbxGrupo) < 0)
        cbxGrupo->setCurrentIndex(cbxGrupo->count() - 1);
    cbxSubGrupo->clear();
    for (const TCodigoNome& s : TDAOLojaConsultas::getSubgrupos(codigoDe(cbxGrupo)))
        cbxSubGrupo->addItem(s.nome.toUpper() + QStringLiteral(" | ") + QString::number(s.codigo));
    encerra(cbxSubGrupo);
}

void TfrmFiltraProdutoTabelaPreco::Confirmar()
{
    codigoFornecedor = codigoDe(cbxFornecedor);
    codigoGrupo = codigoDe(cbxGrupo);
    codigoSubGrupo = codigoDe(cbxSubGrupo);
    codigoFabricante = codigoDe(cbxFabricante);
    accept();
}

} // namespace zv::precos
