#pragma once
#include "platform/db/CopiaRegistro.h"
#include "platform/db/Transacao.h"
#include "platform/ui/Mensagens.h"

#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

// The record a screen outside the registry base keeps in its page (a dialog, a page of a larger
// screen), under the registry base's rule (TFrmMdCadastro::CarregaRegistro, trataCopiaVencida):
// - the page and the copy its save compares with come from one read (`carrega`);
// - a save refused because another station changed or deleted the record since that read
//   (zv::db::CopiaVencida) is told, and the page then shows what is stored, which is the copy;
// - after its own save the copy is what was saved: a second save compares with it, not with the
//   first read.
// `Copia` is what the store's guarded save takes as loaded (a row's values, std::optional of them
// where the record may not exist yet).
template <class Copia>
class TCopiaTela {
public:
    using Le = std::function<Copia(const QSqlDatabase&)>;
    using Mostra = std::function<void(const Copia&)>;

    // `le` reads the record as the store's guarded save takes it; `mostra` puts it on the page.
    TCopiaTela(Le le, Mostra mostra)
        : m_le(std::move(le))
        , m_mostra(std::move(mostra))
    {
    }

    // Reads the record and, in the same read, shows it (`mostrar`; a page whose fields are typed
    // over the record rather than showing it reads the copy alone).
    void carrega(const QSqlDatabase& db, bool mostrar = true)
    {
        const zv::db::LeituraUnica leitura(db);
        m_copia = m_le(db);
        if (mostrar && m_mostra)
            m_mostra(*m_copia);
    }
    void esquece() { m_copia.reset(); }
    bool carregada() const { return m_copia.has_value(); }
    const Copia& copia() const { return *m_copia; }

    // The save of the page: `grava` writes the page against the copy (the store refusing a stale
    // one with zv::db::CopiaVencida) and answers what it saved, the copy from then on. A refusal
    // is told to the user (its message names the record) and the record as stored now is read and
    // shown. Any other error passes on, the copy unchanged. Without a copy the save is refused as
    // one whose load could not take it, naming `registro`. Answers whether it saved.
    bool salva(const QSqlDatabase& db, const std::function<Copia(const Copia&)>& grava, const QString& registro)
    {
        try {
            if (!m_copia)
                throw zv::db::CopiaVencida::naoCarregada(registro, QString());
            m_copia = grava(*m_copia);
        } catch (const zv::db::CopiaVencida& e) {
            zv::mensagens().avisa(zv::mensagemDe(e));
            carrega(db);
            return false;
        }
        return true;
    }

private:
    Le m_le;
    Mostra m_mostra;
    std::optional<Copia> m_copia;
};
