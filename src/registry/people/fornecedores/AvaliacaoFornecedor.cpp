#include "fornecedores/AvaliacaoFornecedor.h"

#include <QAbstractButton>
#include <QWidget>

namespace zv::cadastros::fornecedores {

double TPontosAvaliacao::totalFornecedor() const { return 0; }
double TPontosAvaliacao::totalPrestador() const { return 0; }
int classificacaoFornecedor(double) { return 4; }
int classificacaoPrestador(double) { return 4; }
TRespostaFornecedor verificaPontos(const TPontosAvaliacao&) { return {}; }
TRespostaFornecedor gravaAvaliacao(int, const TPontosAvaliacao&, bool) { return {}; }

TAvaliacaoFornecedor::TAvaliacaoFornecedor(QObject* parent)
    : QObject(parent), m_paginaFornecedor(new QWidget), m_paginaPrestadores(new QWidget)
{
    m_paginaFornecedor->setObjectName(QStringLiteral("TbAvaliacao"));
    m_paginaPrestadores->setObjectName(QStringLiteral("TbPrestadores"));
}

TAvaliacaoFornecedor::~TAvaliacaoFornecedor()
{
    for (QWidget* w : {m_paginaFornecedor.data(), m_paginaPrestadores.data()})
        if (w && !w->parent())
            delete w;
}

QWidget* TAvaliacaoFornecedor::paginaFornecedor() const { return m_paginaFornecedor; }
QWidget* TAvaliacaoFornecedor::paginaPrestadores() const { return m_paginaPrestadores; }
QString TAvaliacaoFornecedor::tituloFornecedor() { return QStringLiteral("Avaliação Fornecedor"); }
QString TAvaliacaoFornecedor::tituloPrestadores() { return QStringLiteral("Avaliação Prestadores"); }
void TAvaliacaoFornecedor::defineBotaoSalvar(QAbstractButton* botao) { m_botaoSalvar = botao; }
void TAvaliacaoFornecedor::carrega(int cdPessoa) { m_cdPessoa = cdPessoa; }
void TAvaliacaoFornecedor::bloqueia() {}
void TAvaliacaoFornecedor::libera() {}
TPontosAvaliacao TAvaliacaoFornecedor::pontos() const { return {}; }
int TAvaliacaoFornecedor::classificacao() const { return 4; }
bool TAvaliacaoFornecedor::salva(bool) { return false; }
void TAvaliacaoFornecedor::montaFornecedor() {}
void TAvaliacaoFornecedor::montaPrestadores() {}
void TAvaliacaoFornecedor::totaliza() {}
bool TAvaliacaoFornecedor::eventFilter(QObject* o, QEvent* e) { return QObject::eventFilter(o, e); }
void TAvaliacaoFornecedor::saiCampo(QLineEdit*) {}

} // namespace zv::cadastros::fornecedores
