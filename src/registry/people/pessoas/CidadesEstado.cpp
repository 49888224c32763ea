/*
 * Keeps a city list and a code edit in step with a state combo. A new state goes through
 * estadoMudou to preenche, which rebuilds the list; a new city goes to acertaCodigo, which copies
 * the matching entry's data to the code edit. mostra and atualiza call preenche before seleciona,
 * because the city is looked up in the list just filled.
 */
#include "people/pessoas/CidadesEstado.h"
#include "people/pessoas/LeituraPessoa.h"

#include "frame/data/Conexoes.h"
#include "frame/forms/CodigoConsultado.h"
#include "platform/db/Consulta.h"
#include "platform/ui/Guarda.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QSignalBlocker>

namespace zv::cadastros {

TCidadesEstado::TCidadesEstado(QComboBox* estado, QComboBox* cidade, QLineEdit* codigo)
    : QObject(cidade)
    , m_estado(estado)
    , m_cidade(cidade)
    , m_codigo(codigo)
{
    connect(m_estado, &QComboBox::currentIndexChanged, this, zv::guardado(m_estado, [this] { estadoMudou(); }));
    connect(m_cidade, &QComboBox::activated, this, zv::guardado(m_cidade, [this] { acertaCodigo(); }));
    // Typing into an editable combo, or another entry of a pick list: the code follows at once.
    connect(m_cidade, &QComboBox::editTextChanged, this, [this] { acertaCodigo(); });
    connect(m_cidade, &QComboBox::currentIndexChanged, this, [this] { acertaCodigo(); });
    m_cidade->installEventFilter(this);
}

bool TCidadesEstado::eventFilter(QObject* alvo, QEvent* e)
{
    // Leaving the city settles its code.
    if (alvo == m_cidade && e->type() == QEvent::FocusOut)
        zv::protege(m_cidade, [this] { acertaCodigo(); });
    return false;
}

int TCidadesEstado::indiceCidade(const QString& nome) const
{
    // The city of exactly that name first, one alike but for case and accents only when none is.
    const QString procurada = nome.trimmed();
    return procurada.isEmpty() ? -1 : entradaDeNome(m_cidade, procurada);
}

void TCidadesEstado::preenche(const QString& uf)
{
    // Clearing and filling would otherwise fire the handlers above and set codes from a half-built
    // list; the code is cleared by hand at the end instead.
    const QSignalBlocker sem(m_cidade);
    m_cidade->clear();
    for (const leitura::TMunicipio& m : leitura::municipios(ConexaoAtual(), uf))
        m_cidade->addItem(m.nome, m.codigo);
    // Adding to an empty combo can make its first entry current, which would show a city nobody
    // chose.
    m_cidade->setCurrentIndex(-1);
    if (m_cidade->isEditable())
        m_cidade->setEditText({});
    m_codigo->clear();
}

void TCidadesEstado::seleciona(const QString& cidade)
{
    const int i = indiceCidade(cidade);
    {
        const QSignalBlocker sem(m_cidade);
        m_cidade->setCurrentIndex(i);
        // The text goes in after the index, since setting -1 blanks the edit.
        if (i < 0 && m_cidade->isEditable())
            m_cidade->setEditText(cidade.trimmed());
    }
    m_codigo->setText(i >= 0 ? m_cidade->itemData(i).toString() : QString());
}

void TCidadesEstado::mostra(const QString& uf, const QString& cidade)
{
    {
        const QSignalBlocker sem(m_estado);
        m_estado->setCurrentIndex(m_estado->findText(uf.trimmed(), Qt::MatchFixedString));
    }
    preenche(m_estado->currentIndex() >= 0 ? m_estado->currentText() : uf.trimmed());
    seleciona(cidade);
}

void TCidadesEstado::estadoMudou()
{
    preenche(m_estado->currentText());
}

void TCidadesEstado::atualiza()
{
    // Taken before preenche, which empties the city text.
    const QString cidade = m_cidade->currentText();
    preenche(m_estado->currentText());
    seleciona(cidade);
}

void TCidadesEstado::acertaCodigo()
{
    int i = m_cidade->currentIndex();
    // Typing can leave the index on the former entry: with "Santos" current and "Campinas" typed,
    // the texts differ and the name is looked up. When they agree the index stands, so of two
    // cities with one name the chosen one gives its code.
    if (m_cidade->isEditable() && (i < 0 || m_cidade->itemText(i) != m_cidade->currentText()))
        i = indiceCidade(m_cidade->currentText());
    m_codigo->setText(i >= 0 ? m_cidade->itemData(i).toString() : QString());
}

} // namespace zv::cadastros
