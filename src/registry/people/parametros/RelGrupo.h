#pragma once
#include "frame/forms/MdRel.h"

// The list of the product groups with their commission rates and, on request, their subgroups.
class TRelgrupo : public TFrmMdRel {
    Q_OBJECT
public:
    // The groups of the registry's filter (0 all, 1 by code, 2 by name) with the text typed in it.
    TRelgrupo(int filtro, const QString& parametro, QWidget* parent = nullptr);

    // The WHERE and ORDER BY of a filter of the group list; columns of Grupo prefixed (e.g. "G.").
    // A filter other than "all" binds :parametro.
    static QString clausulaFiltro(int filtro, const QString& prefixo);

    bool vazio() const { return m_vazio; }
    // Prints one line per subgroup under each group.
    void defineSubgrupos(bool mostra) { m_subgrupos = mostra; }

protected:
    void QRMdRelBeforePrint() override;

private:
    bool m_vazio = true;
    bool m_subgrupos = false;
};
